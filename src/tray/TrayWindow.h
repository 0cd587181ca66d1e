#pragma once
// The main window as the tray layer sees it: the window the icon hides and shows, the tray menu
// with its two toggling entries, the always-on-top flag and the contact action. The window above
// this layer fills it in from its own controls and state; the tray knows nothing else of it.
#include <cstdint>
#include <functional>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/User32.h"

namespace tavrin {

struct TrayWindow {
    platform::Form& Me;
    platform::User32& user32;
    platform::Menu& mnuTray;
    platform::MenuItem& mnuShow;
    platform::MenuItem& zhiding;
    // The window's own flag: 1 while it is meant to stay on top.
    std::int16_t& OnTopState;
    std::function<void()> OpenContactChat;
    // Adds the tray icon, unless the desktop has it already.
    std::function<void()> AddTrayIcon;
};

}  // namespace tavrin
