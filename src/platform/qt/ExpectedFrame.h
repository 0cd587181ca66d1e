#pragma once
// The frame a window manager will draw around a window that is not shown yet, asked for
// through EWMH (_NET_REQUEST_FRAME_EXTENTS). Qt learns a window's frame only once the window is
// framed; the first layout pass runs before, and a window's Width includes its frame.
#include <QMargins>

class QWindow;

namespace tavrin::platform::qt {

// Empty margins where no window manager answers within `waitMs` (or the display is no X11
// display).
QMargins ExpectedFrame(QWindow* window, int waitMs = 300);

}  // namespace tavrin::platform::qt
