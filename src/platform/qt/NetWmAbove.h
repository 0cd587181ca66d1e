#pragma once
// Always-on-top for an X11 window through the window manager's "above" state
// (EWMH _NET_WM_STATE_ABOVE). Qt's own Qt::WindowStaysOnTopHint would make Qt destroy and
// create the native window anew the next time it is shown, and the window id is the window's
// handle for the tray and the window procedure.
class QWindow;

namespace tavrin::platform::qt {

// A mapped window asks the window manager; a hidden one carries the state in its property, which
// the window manager reads when the window is shown. Returns false where the display is no X11
// display (nothing is done there).
bool SetNetWmAbove(QWindow* window, bool above, bool mapped);

}  // namespace tavrin::platform::qt
