#pragma once
// A window of the program, with the controls and menus of its design (see platform/Controls.h
// for the semantics every toolkit's events keep).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ControlSet.h"
#include "platform/Controls.h"
#include "platform/Win32.h"

namespace tavrin::platform {

inline constexpr std::int16_t vbNormal = 0;
inline constexpr std::int16_t vbMinimized = 1;
inline constexpr std::int16_t vbMaximized = 2;

class Form {
public:
    virtual ~Form() = default;
    // Terminate comes once the window is destroyed, after Unload's handler has run.
    struct Events {
        Event<void()> Load, Activate, Resize, Unload, Terminate;
    } events;

    virtual HWND hWnd() const = 0;
    virtual std::u16string Caption() const = 0;

    virtual std::int16_t WindowState() const = 0;
    virtual void SetWindowState(std::int16_t state) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Outer size, frame and title bar included.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void SetWidth(float width) = 0;
    virtual void SetHeight(float height) = 0;

    // Raises Load the first time, shows the window centred, and raises Activate as it becomes
    // the program's active window.
    virtual void Show() = 0;
    // Raises Unload, then destroys the window and raises Terminate.
    virtual void Unload() = 0;
    // Opens the menu at the mouse position, the default entry in bold; a chosen entry's Click
    // is raised before this returns.
    virtual void PopupMenu(Menu& menu, MenuItem* defaultItem) = 0;

    // The controls and menus, by designer name; the design guarantees they exist.
    TextBox& textBox(std::string_view name) { return controls_.textBox(name); }
    ComboBox& comboBox(std::string_view name) { return controls_.comboBox(name); }
    CommandButton& button(std::string_view name) { return controls_.button(name); }
    ButtonArray& buttons(std::string_view name) { return controls_.buttons(name); }
    WebBrowser& browser(std::string_view name) { return controls_.browser(name); }
    Menu& menu(std::string_view name) { return controls_.menu(name); }
    MenuItem& menuItem(std::string_view name) { return controls_.menuItem(name); }

protected:
    // Each toolkit's window builds these from its design through its own factory.
    ControlSet controls_;
};

}  // namespace tavrin::platform
