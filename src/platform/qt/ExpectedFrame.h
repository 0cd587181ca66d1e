#pragma once
// The frame a window manager draws around a window, as it states it in the window's
// _NET_FRAME_EXTENTS (EWMH), in the window manager's own pixels: those of the screen, which
// Qt's scale factor does not enlarge. Qt learns a window's frame only once the window is
// framed; the first layout pass runs before, and a window's Width includes its frame.
#include <QMargins>
#include <optional>

class QWindow;

namespace tavrin::platform::qt {

// The frame the window manager will draw around a window that is not shown yet, asked for
// through _NET_REQUEST_FRAME_EXTENTS. Empty margins where no window manager answers within
// `waitMs` (or the display is no X11 display).
QMargins ExpectedFrame(QWindow* window, int waitMs = 300);

// The frame the window manager states for the window now; nothing where it states none.
std::optional<QMargins> FrameExtents(QWindow* window);

}  // namespace tavrin::platform::qt
