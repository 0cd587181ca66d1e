/*
 * Asks for a window's frame, reads it, and watches it for changes without blocking on the answer.
 * RequestFrameExtents only sends the question; the reply shows up later as a property event.
 * FrameExtentsWatch sees that event in its native filter, drops the frame it kept, and reports the
 * new one from a zero timer. Its reads share one kept value, which the filter and ReadNow both
 * invalidate.
 */
#include "platform/qt/FrameExtents.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/qt/X11.h"

namespace tavrin::platform::qt {
namespace {

constexpr char kExtents[] = "_NET_FRAME_EXTENTS";

}  // namespace

void RequestFrameExtents(QWindow* window) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || window == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t request = x11::Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported =
        x11::Property(connection, x11::RootOf(connection, id),
                      x11::Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) return;
    x11::AskWindowManager(connection, id, request, {0, 0, 0, 0, 0});
    // No reply is read after this, so without the flush the request could stay in xcb's output
    // buffer.
    xcb_flush(connection);
}

std::optional<QMargins> FrameExtents(QWindow* window) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || window == nullptr) return std::nullopt;
    // Left, right, top, bottom.
    const std::vector<std::uint32_t> e =
        x11::Property(connection, static_cast<xcb_window_t>(window->winId()),
                      x11::Atom(connection, kExtents), XCB_ATOM_CARDINAL);
    if (e.size() != 4) return std::nullopt;
    // The property's third value is the top, which QMargins takes second: 1, 2, 30, 4 gives left
    // 1, top 30, right 2, bottom 4.
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                    static_cast<int>(e[3]));
}

FrameExtentsWatch::FrameExtentsWatch(QWindow* window, std::function<void(QMargins)> changed)
    : window_(window), changed_(std::move(changed)) {
    xcb_connection_t* connection = x11::Connection();
    // Leaves window_id_ at 0, which Stated takes as the sign that no filter is installed.
    if (connection == nullptr || window == nullptr) return;
    window_id_ = static_cast<unsigned>(window->winId());
    atom_ = x11::Atom(connection, kExtents);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtentsWatch::~FrameExtentsWatch() {
    // The application object may already be gone when the watch is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

std::optional<QMargins> FrameExtentsWatch::Stated() const {
    // Without a connection no change is ever seen: every read asks (and finds nothing).
    if (window_id_ == 0) return FrameExtents(window_);
    // A separate flag, because an empty stated_ is also a kept answer: a window without the
    // property is not read again until an event comes.
    if (!read_) {
        stated_ = FrameExtents(window_);
        read_ = true;
    }
    return stated_;
}

std::optional<QMargins> FrameExtentsWatch::ReadNow() {
    read_ = false;
    return Stated();
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; masked off, 0x9c and 0x1c both count as a
    // property notice (28).
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window != window_id_ || notify->atom != atom_) return false;
    // Whatever reads the frame from now on reads the new one.
    read_ = false;
    // Qt updates its own idea of the frame from this event after the filter; look afterwards.
    QTimer::singleShot(0, window_, [window = QPointer<QWindow>(window_), this] {
        if (!window) return;
        // A property that was removed reads as nothing and is not reported. Two changes before the
        // timers run give two calls, the second from the kept value.
        if (const std::optional<QMargins> frame = Stated()) changed_(*frame);
    });
    // Not consumed, so that Qt still handles the event itself.
    return false;
}

}  // namespace tavrin::platform::qt
