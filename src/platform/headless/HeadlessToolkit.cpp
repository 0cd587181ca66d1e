#include "platform/headless/HeadlessToolkit.h"

#include <algorithm>
#include <cstdio>

namespace tavrin::platform::headless {
namespace {

std::string Label(const std::string& name, std::int16_t index) {
    return index == kNotAnArray ? name : name + "(" + std::to_string(index) + ")";
}

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string RectText(const Control& c) {
    return Number(c.Left()) + "," + Number(c.Top()) + "," + Number(c.Width()) + "," + Number(c.Height());
}

bool IsWordChar(char16_t c) { return c != u' ' && c != u'\t'; }

}  // namespace

// ---- Text box -------------------------------------------------------------------------------

HeadlessTextBox::HeadlessTextBox(const ControlDesign& design, HeadlessForm& form)
    : TextBox(design), form_(form), text_(design.caption) {}

void HeadlessTextBox::Assign(std::u16string text, std::int32_t caret) {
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
    selLength_ = std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(text_.size()) - selStart_);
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
    std::size_t begin = pos, end = pos;
    while (begin > 0 && IsWordChar(text_[begin - 1])) --begin;
    while (end < text_.size() && IsWordChar(text_[end])) ++end;
    selStart_ = static_cast<std::int32_t>(begin);
    selLength_ = static_cast<std::int32_t>(end - begin);
    Raise(events.DblClick);
}

void HeadlessTextBox::ReplaceSelection(std::u16string_view text) {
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
            if (selLength_ == 0 && selStart_ > 0) {
                --selStart_;
                selLength_ = 1;
            }
            ReplaceSelection(u"");
        } else if (keyAscii >= 0x20) {
            ReplaceSelection(std::u16string_view(&keyAscii, 1));
        }
        return;
    }
    const auto size = static_cast<std::int32_t>(text_.size());
    switch (keyCode) {
        case VK_DELETE:
            if (selLength_ == 0 && selStart_ < size) selLength_ = 1;
            ReplaceSelection(u"");
            break;
        case VK_LEFT: SetSelStart(selStart_ - 1); break;
        case VK_RIGHT: SetSelStart(selStart_ + selLength_ + 1); break;
        case VK_HOME: SetSelStart(0); break;
        case VK_END: SetSelStart(size); break;
        default: break;
    }
}

void HeadlessTextBox::GeometryChanged() { form_.journal().Add("Move " + Name() + " " + RectText(*this)); }
void HeadlessTextBox::VisibilityChanged() {
    form_.journal().Add("Visible " + Name() + " " + (Visible() ? "1" : "0"));
}

// ---- Combo box ------------------------------------------------------------------------------

HeadlessComboBox::HeadlessComboBox(const ControlDesign& design, HeadlessForm& form)
    : ComboBox(design), form_(form), list_(design.list) {}

void HeadlessComboBox::SetListIndex(std::int16_t index) {
    if (index < -1 || index >= static_cast<std::int16_t>(list_.size())) return;
    form_.journal().Add("ListIndex " + Name() + " " + std::to_string(index));
    listIndex_ = index;
    Raise(events.Click);
}

void HeadlessComboBox::UserPick(std::int16_t index) {
    form_.MoveFocus(Name());
    SetListIndex(index);
}

void HeadlessComboBox::GeometryChanged() { form_.journal().Add("Move " + Name() + " " + RectText(*this)); }
void HeadlessComboBox::VisibilityChanged() {
    form_.journal().Add("Visible " + Name() + " " + (Visible() ? "1" : "0"));
}

// ---- Buttons --------------------------------------------------------------------------------

HeadlessButton::HeadlessButton(const ControlDesign& design, HeadlessForm& form)
    : CommandButton(design), form_(form) {}

std::string HeadlessButton::Label() const { return headless::Label(Name(), Index()); }

void HeadlessButton::UserClick() {
    form_.MoveFocus(Label());
    Raise(events.Click);
}

void HeadlessButton::GeometryChanged() { form_.journal().Add("Move " + Label() + " " + RectText(*this)); }
void HeadlessButton::VisibilityChanged() {
    form_.journal().Add("Visible " + Label() + " " + (Visible() ? "1" : "0"));
}

// ---- Browser panes --------------------------------------------------------------------------

HeadlessBrowser::HeadlessBrowser(const ControlDesign& design, HeadlessForm& form)
    : WebBrowser(design), form_(form) {}

void HeadlessBrowser::Navigate(std::u16string_view URL) {
    location_ = URL;
    if (!form_.journal().Recording()) return;
    navigations_.emplace_back(URL);
    form_.journal().Add("Navigate " + Name() + " " + Utf8(URL));
}

void HeadlessBrowser::Refresh() {
    ++refreshes_;
    if (form_.journal().Recording()) form_.journal().Add("Refresh " + Name());
}

void HeadlessBrowser::SetSilent(bool silent) {
    WebBrowser::SetSilent(silent);
    form_.journal().Add("Silent " + Name() + " " + (silent ? "1" : "0"));
}

void HeadlessBrowser::TakeFocus() { form_.MoveFocus(Name()); }

void HeadlessBrowser::GeometryChanged() { form_.journal().Add("Move " + Name() + " " + RectText(*this)); }
void HeadlessBrowser::VisibilityChanged() {
    form_.journal().Add("Visible " + Name() + " " + (Visible() ? "1" : "0"));
}

// ---- Menu entries ---------------------------------------------------------------------------

HeadlessMenuItem::HeadlessMenuItem(const MenuEntryDesign& design, HeadlessForm& form)
    : MenuItem(design), form_(form) {}

void HeadlessMenuItem::CaptionChanged() { form_.journal().Add("Caption " + Name() + " " + Utf8(Caption())); }

LRESULT RecordingWindowProcedure::operator()(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    journal_.Add("DefWindowProc " + std::to_string(uMsg) + " " + std::to_string(wParam) + " " +
                 std::to_string(lParam));
    return result;
}

// ---- The window -----------------------------------------------------------------------------

HeadlessForm::HeadlessForm(const FormDesign& design, HeadlessToolkit& toolkit, HWND hWnd)
    : toolkit_(toolkit), hWnd_(hWnd), caption_(design.caption), classProcedure_(toolkit.journal()),
      width_(design.clientWidth + kFrameWidth), height_(design.clientHeight + kFrameHeight),
      restoredWidth_(width_), restoredHeight_(height_) {
    for (const ControlDesign& c : design.controls) {
        switch (c.kind) {
            case ControlKind::TextBox: {
                auto box = std::make_unique<HeadlessTextBox>(c, *this);
                textBoxes_[c.name] = box.get();
                controls_.push_back(std::move(box));
                break;
            }
            case ControlKind::ComboBox: {
                auto combo = std::make_unique<HeadlessComboBox>(c, *this);
                combos_[c.name] = combo.get();
                controls_.push_back(std::move(combo));
                break;
            }
            case ControlKind::CommandButton: {
                auto b = std::make_unique<HeadlessButton>(c, *this);
                if (c.index == kNotAnArray) {
                    singleButtons_[c.name] = b.get();
                } else {
                    arrays_.try_emplace(c.name, c.name).first->second.Add(*b);
                }
                controls_.push_back(std::move(b));
                break;
            }
            case ControlKind::WebBrowser: {
                auto pane = std::make_unique<HeadlessBrowser>(c, *this);
                browsers_[c.name] = pane.get();
                controls_.push_back(std::move(pane));
                break;
            }
        }
    }
    for (const MenuDesign& m : design.menus) {
        Menu& menu = menus_.try_emplace(m.name, m).first->second;
        for (const MenuEntryDesign& e : m.entries) {
            auto item = std::make_unique<HeadlessMenuItem>(e, *this);
            menu.Add(*item);
            items_[e.name] = std::move(item);
        }
    }
    toolkit_.user32().RegisterWindow(hWnd_, &classProcedure_);
}

HeadlessForm::~HeadlessForm() {
    toolkit_.user32().UnregisterWindow(hWnd_);
    toolkit_.Forget(hWnd_);
}

Journal& HeadlessForm::journal() { return toolkit_.journal(); }

CommandButton& HeadlessForm::button(std::string_view name) { return *singleButtons_.at(std::string(name)); }

HeadlessButton& HeadlessForm::ButtonNamed(std::string_view name, std::int16_t index) {
    if (index == kNotAnArray) return *singleButtons_.at(std::string(name));
    return static_cast<HeadlessButton&>(arrays_.at(std::string(name))(index));
}

void HeadlessForm::Activate() {
    if (active_ || !visible_ || state_ == vbMinimized || unloaded_) return;
    active_ = true;
    Raise(events.Activate);
}

void HeadlessForm::SetWindowState(std::int16_t state) {
    if (unloaded_ || state == state_) return;
    journal().Add("WindowState Form1 " + std::to_string(state));
    if (state_ == vbNormal) {
        restoredWidth_ = width_;
        restoredHeight_ = height_;
    }
    state_ = state;
    if (state == vbMaximized) {
        width_ = kScreenWidth;
        height_ = kScreenHeight;
    } else if (state == vbNormal) {
        width_ = restoredWidth_;
        height_ = restoredHeight_;
    } else {
        active_ = false;
    }
    Raise(events.Resize);
    if (state != vbMinimized) Activate();
}

void HeadlessForm::SetVisible(bool visible) {
    if (unloaded_ || visible == visible_) return;
    journal().Add(std::string("Visible Form1 ") + (visible ? "1" : "0"));
    visible_ = visible;
    if (!visible) {
        active_ = false;
        return;
    }
    if (!shown_) {
        shown_ = true;
        Raise(events.Resize);
    }
    Activate();
}

void HeadlessForm::SetWidth(float width) {
    if (unloaded_ || state_ != vbNormal || width == width_) return;
    journal().Add("Width Form1 " + Number(width));
    width_ = width;
    Raise(events.Resize);
}

void HeadlessForm::SetHeight(float height) {
    if (unloaded_ || state_ != vbNormal || height == height_) return;
    journal().Add("Height Form1 " + Number(height));
    height_ = height;
    Raise(events.Resize);
}

void HeadlessForm::UserResize(float width, float height) {
    if (unloaded_ || state_ != vbNormal) return;
    width_ = width;
    height_ = height;
    Raise(events.Resize);
}

void HeadlessForm::Show() {
    if (unloaded_) return;
    if (!loaded_) {
        loaded_ = true;
        Raise(events.Load);
    }
    SetVisible(true);
}

void HeadlessForm::Unload() {
    if (unloaded_) return;
    Raise(events.Unload);
    unloaded_ = true;
    visible_ = false;
    active_ = false;
    journal().Add("Destroy Form1");
    toolkit_.user32().UnregisterWindow(hWnd_);
}

void HeadlessForm::PopupMenu(Menu& menu, MenuItem* defaultItem) {
    journal().Add("PopupMenu " + menu.Name() + " " + (defaultItem ? defaultItem->Name() : "-"));
    if (!popupChoice_) return;
    std::string choice = *popupChoice_;
    popupChoice_.reset();
    for (MenuItem* item : menu.Entries())
        if (item->Name() == choice && !item->IsSeparator()) Raise(item->events.Click);
}

void HeadlessForm::PressKey(std::int16_t keyCode, std::int16_t shift, char16_t character) {
    if (!active_) return;
    auto box = textBoxes_.find(focus_);
    if (box != textBoxes_.end()) box->second->DeliverKey(keyCode, shift, character);
}

void HeadlessForm::Type(std::u16string_view text) {
    for (char16_t c : text) {
        std::int16_t vk = VK_PACKET;
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) vk = static_cast<std::int16_t>(c);
        else if (c >= u'a' && c <= u'z') vk = static_cast<std::int16_t>(c - u'a' + u'A');
        else if (c == u' ') vk = VK_SPACE;
        PressKey(vk, 0, c);
    }
}

void HeadlessForm::MoveFocus(const std::string& control) {
    if (control == focus_) return;
    focus_ = control;
    auto pane = browsers_.find(control);
    if (pane != browsers_.end()) Raise(pane->second->events.GotFocus);
}

// ---- user32 and shell32 ---------------------------------------------------------------------

BOOL HeadlessUser32::SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                                  UINT uFlags) {
    std::string after = hWndInsertAfter == HWND_TOPMOST     ? "HWND_TOPMOST"
                        : hWndInsertAfter == HWND_NOTOPMOST ? "HWND_NOTOPMOST"
                                                            : std::to_string(hWndInsertAfter);
    toolkit_.journal().Add("SetWindowPos " + after + " " + std::to_string(X) + "," + std::to_string(Y) +
                           "," + std::to_string(cx) + "," + std::to_string(cy) + " " +
                           std::to_string(uFlags));
    HeadlessForm* form = toolkit_.FormFor(hWnd);
    if (refuse || form == nullptr) return 0;
    if (hWndInsertAfter == HWND_TOPMOST) form->SetTopmost(true);
    if (hWndInsertAfter == HWND_NOTOPMOST) form->SetTopmost(false);
    return 1;
}

BOOL HeadlessShell32::Shell_NotifyIconA(DWORD dwMessage, const NOTIFYICONDATAA* lpData) {
    const char* name = dwMessage == NIM_ADD ? "NIM_ADD" : dwMessage == NIM_DELETE ? "NIM_DELETE" : "NIM_?";
    toolkit_.journal().Add(std::string("Shell_NotifyIconA ") + name);
    if (lpData == nullptr) return 0;
    calls.emplace_back(dwMessage, *lpData);
    if (!trayAvailable) return 0;
    const auto key = std::make_pair(lpData->hWnd, lpData->uID);
    if (dwMessage == NIM_ADD) return icons_.emplace(key, *lpData).second ? 1 : 0;
    if (dwMessage == NIM_DELETE) return icons_.erase(key) != 0 ? 1 : 0;
    return 0;
}

LRESULT HeadlessShell32::SendMouse(UINT mouseMessage) {
    if (icons_.empty()) return 0;
    const NOTIFYICONDATAA& icon = icons_.begin()->second;
    return toolkit_.user32().SendMessageA(static_cast<HWND>(icon.hWnd), icon.uCallbackMessage, icon.uID,
                                          static_cast<LPARAM>(mouseMessage));
}

HeadlessToolkit::HeadlessToolkit() : user32_(*this), shell32_(*this) {}

std::unique_ptr<Form> HeadlessToolkit::CreateForm(const FormDesign& design) {
    HWND hWnd = nextHandle_;
    nextHandle_ += 0x10;
    auto form = std::make_unique<HeadlessForm>(design, *this, hWnd);
    forms_[hWnd] = form.get();
    return form;
}

HeadlessForm* HeadlessToolkit::FormFor(HWND hWnd) {
    auto it = forms_.find(hWnd);
    return it == forms_.end() || it->second->Unloaded() ? nullptr : it->second;
}

}  // namespace tavrin::platform::headless
