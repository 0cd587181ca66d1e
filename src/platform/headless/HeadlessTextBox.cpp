/*
 * Edits a string in memory, with the caret and selection held as selStart_ and selLength_ in
 * UTF-16 code units. Typed, pasted and committed text goes through ReplaceSelection, which builds
 * the new string and hands it to Assign; SetText calls Assign directly. The selection has to stay
 * inside the text, which the clamps ensure.
 */
#include "platform/headless/HeadlessTextBox.h"

#include <algorithm>

#include "platform/KeyCodes.h"
#include "platform/headless/HeadlessForm.h"

namespace tavrin::platform::headless {
namespace {

// Punctuation does not end a word: "foo.bar" counts as one.
bool IsWordChar(char16_t c) { return c != u' ' && c != u'\t'; }

}  // namespace

HeadlessTextBox::HeadlessTextBox(const ControlDesign& design, HeadlessForm& form)
    : HeadlessControl(design, form), text_(design.caption) {}

void HeadlessTextBox::Assign(std::u16string text, std::int32_t caret) {
    // Compared before text_ is overwritten. Equal text raises no Change, yet the caret still moves
    // and the selection collapses. Change comes last, so its handler reads the final state.
    const bool changed = text != text_;
    text_ = std::move(text);
    selStart_ = std::clamp<std::int32_t>(caret, 0, static_cast<std::int32_t>(text_.size()));
    selLength_ = 0;
    if (changed) Raise(events.Change);
}

void HeadlessTextBox::SetText(std::u16string_view text) {
    form_.journal().Add("Text " + Name() + " " + Utf8(text));
    // Like the real line edit: the caret goes to the end of the new text.
    Assign(std::u16string(text), static_cast<std::int32_t>(text.size()));
}

void HeadlessTextBox::SetSelStart(std::int32_t start) {
    selStart_ = std::clamp<std::int32_t>(start, 0, static_cast<std::int32_t>(text_.size()));
    selLength_ = 0;
}

void HeadlessTextBox::SetSelLength(std::int32_t length) {
    // With five characters and the caret at 3, a length of 9 becomes 2.
    selLength_ =
        std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(text_.size()) - selStart_);
}

void HeadlessTextBox::SetFocus() {
    form_.journal().Add("SetFocus " + Name());
    form_.MoveFocus(Name());
}

void HeadlessTextBox::UserClick(std::int32_t position) {
    form_.MoveFocus(Name());
    SetSelStart(position);
    Raise(events.Click);
}

void HeadlessTextBox::UserDoubleClick(std::int32_t position) {
    UserClick(position);
    // The box's own double-click handling selects the word under the mouse.
    auto pos = static_cast<std::size_t>(selStart_);
    // The caret is read after Click, whose handler may have moved it. In "ab cd" position 4 gives
    // begin 3 and end 5, which selects "cd".
    std::size_t begin = pos, end = pos;
    while (begin > 0 && IsWordChar(text_[begin - 1])) --begin;
    while (end < text_.size() && IsWordChar(text_[end])) ++end;
    selStart_ = static_cast<std::int32_t>(begin);
    selLength_ = static_cast<std::int32_t>(end - begin);
    Raise(events.DblClick);
}

void HeadlessTextBox::ReplaceSelection(std::u16string_view text) {
    // Works on a copy, because Assign compares the new text with the old. Replacing two characters
    // at 1 in "abcd" with "X" gives "aXd" and caret 2.
    std::u16string next = text_;
    next.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), text);
    Assign(std::move(next), selStart_ + static_cast<std::int32_t>(text.size()));
}

void HeadlessTextBox::UserPaste(std::u16string_view text) {
    form_.MoveFocus(Name());
    ReplaceSelection(text);
}

void HeadlessTextBox::UserCommit(std::u16string_view text) {
    for (char16_t c : text) {
        char16_t keyAscii = c;
        Raise(events.KeyPress, keyAscii);
        // The handler may have changed the character, or set it to 0 to suppress it.
        if (keyAscii != 0) ReplaceSelection(std::u16string_view(&keyAscii, 1));
    }
}

void HeadlessTextBox::DeliverKey(std::int16_t keyCode, std::int16_t shift, char16_t character) {
    Raise(events.KeyDown, keyCode, shift);
    if (character != 0) {
        char16_t keyAscii = character;
        Raise(events.KeyPress, keyAscii);
        if (keyAscii == 0) return;
        if (keyAscii == VK_RETURN) {
            // A single-line box has no use for a carriage return: it beeps instead.
            form_.journal().Add("Beep");
        } else if (keyAscii == VK_BACK) {
            // Backspace without a selection first selects the character to the left: "abc" with
            // caret 2 becomes "ac" with caret 1. At caret 0 the text stays equal, so no Change
            // follows.
            if (selLength_ == 0 && selStart_ > 0) {
                --selStart_;
                selLength_ = 1;
            }
            ReplaceSelection(u"");
        } else if (keyAscii >= 0x20) {
            ReplaceSelection(std::u16string_view(&keyAscii, 1));
        }
        // A key that carries a character never reaches the switch on key codes below.
        return;
    }
    // Measured after KeyDown, whose handler may have altered the text.
    const auto size = static_cast<std::int32_t>(text_.size());
    switch (keyCode) {
        case VK_DELETE:
            if (selLength_ == 0 && selStart_ < size) selLength_ = 1;
            ReplaceSelection(u"");
            break;
        // At the start this asks for -1, which SetSelStart clamps to 0.
        case VK_LEFT: SetSelStart(selStart_ - 1); break;
        case VK_RIGHT: SetSelStart(selStart_ + selLength_ + 1); break;
        case VK_HOME: SetSelStart(0); break;
        case VK_END: SetSelStart(size); break;
        default: break;
    }
}

}  // namespace tavrin::platform::headless
