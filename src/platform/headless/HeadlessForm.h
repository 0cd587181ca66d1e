#pragma once
// An in-memory window with the event semantics of the real one, and the user's actions on it
// (resizing, minimising, keys, popup choices) as plain calls.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Form.h"
#include "platform/headless/HeadlessControlFactory.h"
#include "platform/headless/Journal.h"
#include "platform/headless/RecordingWindowProcedure.h"

namespace tavrin::platform::headless {

// The frame a classic desktop draws around the client area: 4 px sides, a 23 px title bar.
inline constexpr float kFrameWidth = 120;
inline constexpr float kFrameHeight = 405;
// A maximised window's outer size: a 1920 x 1040 px work area.
inline constexpr float kScreenWidth = 28800;
inline constexpr float kScreenHeight = 15600;

class HeadlessToolkit;

class HeadlessForm final : public Form {
public:
    HeadlessForm(const FormDesign& design, HeadlessToolkit& toolkit, HWND hWnd);
    ~HeadlessForm() override;

    HWND hWnd() const override { return hWnd_; }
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

    // Typed access for tests.
    HeadlessTextBox& TextBoxNamed(std::string_view name) {
        return factory_.Get<HeadlessTextBox>(name);
    }
    HeadlessComboBox& ComboNamed(std::string_view name) {
        return factory_.Get<HeadlessComboBox>(name);
    }
    HeadlessButton& ButtonNamed(std::string_view name, std::int16_t index = kNotAnArray);
    HeadlessBrowser& BrowserNamed(std::string_view name) {
        return factory_.Get<HeadlessBrowser>(name);
    }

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

private:
    void Activate();

    HeadlessToolkit& toolkit_;
    HWND hWnd_;
    std::u16string caption_;
    RecordingWindowProcedure classProcedure_;
    HeadlessControlFactory factory_{*this};
    std::int16_t state_ = vbNormal;
    bool visible_ = false, loaded_ = false, shown_ = false, unloaded_ = false, active_ = false;
    bool topmost_ = false;
    float width_, height_;
    float restoredWidth_, restoredHeight_;
    std::string focus_;
    std::optional<std::string> popupChoice_;
};

}  // namespace tavrin::platform::headless
