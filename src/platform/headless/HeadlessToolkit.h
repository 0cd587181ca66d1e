#pragma once
// An in-memory toolkit with the event semantics of the real window (see platform/Controls.h).
// It records what the program asks of it in a Journal and offers the user's actions (typing,
// clicking, resizing, the tray icon) as plain calls, so that whole sequences can be checked in
// microseconds.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/Toolkit.h"
#include "platform/headless/Journal.h"

namespace tavrin::platform::headless {

// Virtual-key codes and the Shift mask, as the key handlers receive them.
using platform::VK_BACK;
using platform::VK_RETURN;
using platform::VK_SPACE;
using platform::VK_END;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_RIGHT;
using platform::VK_DELETE;
using platform::VK_F1;
using platform::VK_F12;
using platform::VK_PACKET;
using platform::vbShiftMask;
using platform::vbCtrlMask;
using platform::vbAltMask;

// The frame a classic desktop draws around the client area: 4 px sides, a 23 px title bar.
inline constexpr float kFrameWidth = 120;
inline constexpr float kFrameHeight = 405;
// A maximised window's outer size: a 1920 x 1040 px work area.
inline constexpr float kScreenWidth = 28800;
inline constexpr float kScreenHeight = 15600;

class HeadlessForm;
class HeadlessToolkit;

class HeadlessTextBox final : public TextBox {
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

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    void ReplaceSelection(std::u16string_view text);
    void Assign(std::u16string text, std::int32_t caret);
    HeadlessForm& form_;
    std::u16string text_;
    std::int32_t selStart_ = 0;
    std::int32_t selLength_ = 0;
};

class HeadlessComboBox final : public ComboBox {
public:
    HeadlessComboBox(const ControlDesign& design, HeadlessForm& form);
    std::int16_t ListIndex() const override { return listIndex_; }
    void SetListIndex(std::int16_t index) override;
    std::size_t ListCount() const { return list_.size(); }
    // The user picks an entry from the drop-down list (also the one already selected).
    void UserPick(std::int16_t index);

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    HeadlessForm& form_;
    std::vector<std::u16string> list_;
    std::int16_t listIndex_ = -1;
};

class HeadlessButton final : public CommandButton {
public:
    HeadlessButton(const ControlDesign& design, HeadlessForm& form);
    void UserClick();
    std::string Label() const;  // "Command1(3)" or "Command0"

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    HeadlessForm& form_;
};

class HeadlessBrowser final : public WebBrowser {
public:
    HeadlessBrowser(const ControlDesign& design, HeadlessForm& form);
    void Navigate(std::u16string_view URL) override;
    void Refresh() override;
    void SetSilent(bool silent) override;
    std::u16string LocationURL() const override { return location_; }

    // The pane takes the focus: the user clicks into it, or a loading page focuses itself.
    void TakeFocus();
    const std::vector<std::u16string>& Navigations() const { return navigations_; }
    int Refreshes() const { return refreshes_; }

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    HeadlessForm& form_;
    std::u16string location_;
    std::vector<std::u16string> navigations_;
    int refreshes_ = 0;
};

class HeadlessMenuItem final : public MenuItem {
public:
    HeadlessMenuItem(const MenuEntryDesign& design, HeadlessForm& form);

protected:
    void CaptionChanged() override;

private:
    HeadlessForm& form_;
};

// The window's default procedure: journals each message it receives and returns `result`.
class RecordingWindowProcedure final : public WindowProcedure {
public:
    explicit RecordingWindowProcedure(Journal& journal) : journal_(journal) {}
    LRESULT operator()(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT result = 0;

private:
    Journal& journal_;
};

class HeadlessForm final : public Form {
public:
    HeadlessForm(const FormDesign& design, HeadlessToolkit& toolkit, HWND hWnd);
    ~HeadlessForm() override;

    HWND hWnd() const override { return hWnd_; }
    HICON Icon() const override { return kIcon; }
    std::u16string Caption() const override { return caption_; }
    std::int16_t WindowState() const override { return state_; }
    void SetWindowState(std::int16_t state) override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void Show() override;
    void Unload() override;
    void PopupMenu(Menu& menu, MenuItem* defaultItem) override;

    TextBox& textBox(std::string_view name) override { return *textBoxes_.at(std::string(name)); }
    ComboBox& comboBox(std::string_view name) override { return *combos_.at(std::string(name)); }
    CommandButton& button(std::string_view name) override;
    ButtonArray& buttons(std::string_view name) override { return arrays_.at(std::string(name)); }
    WebBrowser& browser(std::string_view name) override { return *browsers_.at(std::string(name)); }
    Menu& menu(std::string_view name) override { return menus_.at(std::string(name)); }
    MenuItem& menuItem(std::string_view name) override { return *items_.at(std::string(name)); }

    // Typed access for tests.
    HeadlessTextBox& TextBoxNamed(std::string_view name) { return *textBoxes_.at(std::string(name)); }
    HeadlessComboBox& ComboNamed(std::string_view name) { return *combos_.at(std::string(name)); }
    HeadlessButton& ButtonNamed(std::string_view name, std::int16_t index = kNotAnArray);
    HeadlessBrowser& BrowserNamed(std::string_view name) { return *browsers_.at(std::string(name)); }
    HeadlessMenuItem& MenuItemNamed(std::string_view name) { return *items_.at(std::string(name)); }

    // The user's actions on the window.
    void UserResize(float width, float height);  // drags the border to this outer size
    void UserMinimise() { SetWindowState(vbMinimized); }
    void UserMaximise() { SetWindowState(vbMaximized); }
    void UserRestore() { SetWindowState(vbNormal); }
    void UserClose() { Unload(); }
    // A key pressed while the window is active goes to the focused control.
    void PressKey(std::int16_t keyCode, std::int16_t shift = 0, char16_t character = 0);
    // Types text key by key (letters and digits with their own key codes).
    void Type(std::u16string_view text);
    // The entry the user will choose from the next popup menu (none: the menu is dismissed).
    void ChooseFromNextPopup(std::string entry) { popupChoice_ = std::move(entry); }

    bool Loaded() const { return loaded_; }
    bool Unloaded() const { return unloaded_; }
    bool Active() const { return active_; }
    bool Topmost() const { return topmost_; }
    void SetTopmost(bool on) { topmost_ = on; }
    float ClientWidth() const { return width_ - kFrameWidth; }
    float ClientHeight() const { return height_ - kFrameHeight; }
    // Which control holds the keyboard focus: "Text1", "Command1(3)", "WebBrowser1", ...
    const std::string& Focus() const { return focus_; }
    void MoveFocus(const std::string& control);
    RecordingWindowProcedure& ClassProcedure() { return classProcedure_; }
    Journal& journal();

    static constexpr HICON kIcon = 0x00020001;

private:
    void Activate();
    HeadlessToolkit& toolkit_;
    HWND hWnd_;
    std::u16string caption_;
    RecordingWindowProcedure classProcedure_;
    std::int16_t state_ = vbNormal;
    bool visible_ = false, loaded_ = false, shown_ = false, unloaded_ = false, active_ = false;
    bool topmost_ = false;
    float width_, height_;
    float restoredWidth_, restoredHeight_;
    std::string focus_;
    std::optional<std::string> popupChoice_;

    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, HeadlessTextBox*> textBoxes_;
    std::map<std::string, HeadlessComboBox*> combos_;
    std::map<std::string, HeadlessButton*> singleButtons_;
    std::map<std::string, ButtonArray> arrays_;
    std::map<std::string, HeadlessBrowser*> browsers_;
    std::map<std::string, Menu> menus_;
    std::map<std::string, std::unique_ptr<HeadlessMenuItem>> items_;
};

class HeadlessUser32 final : public User32 {
public:
    explicit HeadlessUser32(HeadlessToolkit& toolkit) : toolkit_(toolkit) {}
    BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                      UINT uFlags) override;
    bool refuse = false;  // the platform turns z-order changes down

private:
    HeadlessToolkit& toolkit_;
};

class HeadlessShell32 final : public Shell32 {
public:
    explicit HeadlessShell32(HeadlessToolkit& toolkit) : toolkit_(toolkit) {}
    BOOL Shell_NotifyIconA(DWORD dwMessage, const NOTIFYICONDATAA* lpData) override;

    bool trayAvailable = true;
    // Every record passed in, with its message.
    std::vector<std::pair<DWORD, NOTIFYICONDATAA>> calls;
    std::size_t IconCount() const { return icons_.size(); }
    // The user clicks the icon: the notification area sends the record's callback message.
    LRESULT SendMouse(UINT mouseMessage);

private:
    HeadlessToolkit& toolkit_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, NOTIFYICONDATAA> icons_;
};

class HeadlessToolkit final : public Toolkit {
public:
    HeadlessToolkit();
    std::unique_ptr<Form> CreateForm(const FormDesign& design) override;
    User32& user32() override { return user32_; }
    Shell32& shell32() override { return shell32_; }

    HeadlessUser32& headlessUser32() { return user32_; }
    HeadlessShell32& headlessShell32() { return shell32_; }
    Journal& journal() { return journal_; }
    HeadlessForm* FormFor(HWND hWnd);
    void Forget(HWND hWnd) { forms_.erase(hWnd); }

private:
    Journal journal_;
    HeadlessUser32 user32_;
    HeadlessShell32 shell32_;
    std::map<HWND, HeadlessForm*> forms_;
    HWND nextHandle_ = 0x00010010;
};

}  // namespace tavrin::platform::headless
