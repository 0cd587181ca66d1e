#pragma once
// Whether a start has a display to open the window on, asked before Qt is started: Qt's
// window-system plugins abort the process when they cannot connect (with advice to reinstall),
// where the user needs one plain line saying what is missing.
#include <string_view>

namespace tavrin::cli {

// The window system Qt will use, as QT_QPA_PLATFORM names it (a list, and options after ':', as
// Qt takes them), can be reached: an X server for xcb, a compositor for wayland. Without a
// choice, either one will do. Platforms that need no display (offscreen, minimal, vnc ...) are
// left to Qt.
bool DisplayReachable();

// The line printed when it cannot, in Chinese and English.
constexpr std::string_view kNoDisplayMessage =
    "tavrin: 找不到可以显示窗口的图形桌面（DISPLAY 或 WAYLAND_DISPLAY 未设置或无法连接）/ "
    "no display to open the window on (DISPLAY or WAYLAND_DISPLAY unset or unreachable)\n";

// Prints that line on stderr when there is no display; whether it did.
bool SaidThereIsNoDisplay();

}  // namespace tavrin::cli
