#pragma once
// Brings an X11 window to the virtual desktop (workspace) the user is on, through the window
// manager (EWMH _NET_WM_DESKTOP). A window manager keeps a window of another desktop unmapped
// and does not raise or activate it there when asked: the window has to come over first.
class QWindow;

namespace tavrin::platform::qt {

// Asks the window manager to move a window it manages, shown or minimised, to the current desktop
// unless it is there or on every desktop already. Nothing for a hidden window: the window manager
// forgets a withdrawn window's desktop and maps it anew on the current one. Returns whether it
// asked; false too where the display is no X11 display or the window manager keeps no desktops.
bool MoveToCurrentDesktop(QWindow* window);

}  // namespace tavrin::platform::qt
