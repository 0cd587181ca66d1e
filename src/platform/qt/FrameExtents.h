#pragma once
// The frame a window manager draws around a window, through EWMH: asked for before the window
// is shown (_NET_REQUEST_FRAME_EXTENTS), answered in the window's _NET_FRAME_EXTENTS property,
// which the window manager also sets whenever it frames the window anew. Qt learns a window's
// frame only once the window is framed; the first layout pass runs before, and a window's
// Width includes its frame. Nothing here waits for the window manager.
#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <functional>
#include <optional>

class QWindow;

namespace tavrin::platform::qt {

// Asks the window manager for the frame it will draw; its answer arrives as a property change.
void RequestFrameExtents(QWindow* window);

// The frame the window manager last said it draws; nothing where it has said nothing yet (or
// the display is no X11 display).
std::optional<QMargins> FrameExtents(QWindow* window);

// Calls `changed` with the new frame each time the window manager sets the window's frame
// extents, from the event loop after Qt has seen the change itself. Keeps the frame it last read
// until the property changes: a layout pass reads the frame several times, and each read of the
// property would be a round trip to the X server.
class FrameExtentsWatch final : public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(QWindow* window, std::function<void(QMargins)> changed);
    ~FrameExtentsWatch() override;

    // FrameExtents(window), read again only once the property has changed since the last read.
    std::optional<QMargins> Stated() const;
    // Read now, whatever was read before: the window manager may have answered since, its notice
    // still waiting in the event queue.
    std::optional<QMargins> ReadNow();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWindow* window_;
    unsigned window_id_ = 0;
    unsigned atom_ = 0;
    std::function<void(QMargins)> changed_;
    mutable bool read_ = false;
    mutable std::optional<QMargins> stated_;
};

}  // namespace tavrin::platform::qt
