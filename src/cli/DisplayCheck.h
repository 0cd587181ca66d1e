#pragma once
// Whether a start has a display to open the window on, asked before Qt is started: Qt's
// window-system plugins abort the process when they cannot connect (with advice to reinstall),
// where the user needs one plain line saying what is missing.
#include <string>
#include <string_view>

namespace tavrin::cli {

// An X server accepts a connection at DISPLAY.
bool XServerReachable();

// Where a Wayland client connects for `waylandDisplay`: an absolute path as it is, a name in
// `runtimeDir`. Empty when there is nowhere (no name, a name without a runtime folder).
std::string CompositorSocketPath(const char* waylandDisplay, const char* runtimeDir);

// A compositor accepts a connection at WAYLAND_DISPLAY (or handed its socket over in
// WAYLAND_SOCKET).
bool CompositorReachable();

// Qt's Wayland platform plugin (Debian's qt6-wayland) is installed where Qt looks for it.
bool WaylandPluginInstalled();

// The window system Qt will open the window on, by QT_QPA_PLATFORM (a list, and options after
// ':', as Qt takes them): the first whose display answers (for wayland: and whose plugin is
// there), or one that needs no display (offscreen, minimal, vnc ...), which is left to Qt.
// Without a choice, X where its server answers, else Wayland. None: no display to open it on.
enum class WindowSystem { None, X, Wayland, Other };
WindowSystem ChosenWindowSystem();

// The line printed when there is no display, in Chinese and English.
constexpr std::string_view kNoDisplayMessage =
    "tavrin: 找不到可以显示窗口的图形桌面（DISPLAY 或 WAYLAND_DISPLAY 未设置或无法连接）/ "
    "no display to open the window on (DISPLAY or WAYLAND_DISPLAY unset or unreachable)\n";

// The line printed when only a compositor answers and Qt cannot talk to it.
constexpr std::string_view kNoWaylandPluginMessage =
    "tavrin: 只有 Wayland 桌面可用，但缺少 Qt 的 Wayland 支持（请安装软件包 qt6-wayland）/ "
    "only a Wayland display is there, and Qt's Wayland plugin is missing (install qt6-wayland)\n";

// Prints one of those lines on stderr when there is no display; whether it did.
bool SaidThereIsNoDisplay();

}  // namespace tavrin::cli
