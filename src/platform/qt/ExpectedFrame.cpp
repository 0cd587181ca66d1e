/*
 * Learns a window's frame from the X11 window manager by asking and then polling, so the caller's
 * thread is held until an answer or the deadline. ExpectedFrame sends the request and reads the
 * property through ReadExtents until it holds a value; FrameExtents makes the same read once, with
 * no request.
 */
#include "platform/qt/ExpectedFrame.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWindow>
#include <algorithm>

#include "platform/qt/X11.h"

namespace tavrin::platform::qt {
namespace {

// _NET_FRAME_EXTENTS holds left, right, top, bottom.
std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t id) {
    static const xcb_atom_t extents = x11::Atom(connection, "_NET_FRAME_EXTENTS");
    const std::vector<std::uint32_t> e = x11::Property(connection, id, extents, XCB_ATOM_CARDINAL);
    // A property that is unset comes back without four values, which the polling takes as no
    // answer yet.
    if (e.size() != 4) return std::nullopt;
    // QMargins takes left, top, right, bottom: a property of 1, 2, 30, 4 becomes QMargins(1, 30,
    // 2, 4).
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
}

}  // namespace

QMargins ExpectedFrame(QWindow* window, int waitMs) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || window == nullptr) return {};
    const auto id = static_cast<xcb_window_t>(window->winId());

    const xcb_atom_t request = x11::Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported = x11::Property(
        connection, x11::RootOf(connection, id), x11::Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    // A window manager that does not list the request would leave the loop below to run out its
    // whole wait.
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) return {};

    x11::AskWindowManager(connection, id, request, {0, 0, 0, 0, 0});
    xcb_flush(connection);

    // The window manager answers by setting the window's _NET_FRAME_EXTENTS.
    QDeadlineTimer deadline(waitMs);
    // Reads before it looks at the deadline, so a frame already stated is returned without
    // sleeping, even with a wait of 0.
    do {
        if (const std::optional<QMargins> e = ReadExtents(connection, id)) return *e;
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    return {};
}

std::optional<QMargins> FrameExtents(QWindow* window) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || window == nullptr) return std::nullopt;
    return ReadExtents(connection, static_cast<xcb_window_t>(window->winId()));
}

}  // namespace tavrin::platform::qt
