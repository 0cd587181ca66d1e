#pragma once
// An in-memory text box: a single-line box with the caret, selection and key editing of the
// real one.
#include <string>

#include "platform/headless/HeadlessControl.h"

namespace tavrin::platform::headless {

class HeadlessTextBox final : public HeadlessControl<TextBox> {
public:
    HeadlessTextBox(const ControlDesign& design, HeadlessForm& form);
    std::u16string Text() const override { return text_; }
    void SetText(std::u16string_view text) override;
    std::int32_t SelStart() const override { return selStart_; }
    void SetSelStart(std::int32_t start) override;
    std::int32_t SelLength() const override { return selLength_; }
    void SetSelLength(std::int32_t length) override;
    void SetFocus() override;

    // The user's actions on the box.
    void UserClick(std::int32_t position);        // caret at position, then Click
    void UserDoubleClick(std::int32_t position);  // word selected, then Click and DblClick
    void UserPaste(std::u16string_view text);     // replaces the selection
    // An input method commits text: each code unit is typed as a character without a key.
    void UserCommit(std::u16string_view text);

    // The key the focused box receives: KeyDown, then for a character its KeyPress, then the
    // box's own editing.
    void DeliverKey(std::int16_t keyCode, std::int16_t shift, char16_t character);
    std::u16string SelectedText() const { return text_.substr(selStart_, selLength_); }

private:
    void ReplaceSelection(std::u16string_view text);
    void Assign(std::u16string text, std::int32_t caret);
    std::u16string text_;
    std::int32_t selStart_ = 0;
    std::int32_t selLength_ = 0;
};

}  // namespace tavrin::platform::headless
