/*
 * Compares the window's desktop number with the root window's current one and, where they differ,
 * asks the window manager for the move, without waiting for it to happen.
 */
#include "platform/qt/CurrentDesktop.h"

#include <QWindow>

#include "platform/qt/X11.h"

namespace tavrin::platform::qt {
namespace {

constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFF;
// EWMH's source indication: a request from a normal application.
constexpr std::uint32_t kFromApplication = 1;

}  // namespace

bool MoveToCurrentDesktop(QWindow* window) {
    xcb_connection_t* connection = x11::Connection();
    // Checked before winId(), which would create a native window where none exists.
    if (connection == nullptr || window == nullptr || !window->isVisible()) return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t desktop = x11::Atom(connection, "_NET_WM_DESKTOP");
    const std::vector<std::uint32_t> current =
        x11::Property(connection, x11::RootOf(connection, id),
                      x11::Atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    const std::vector<std::uint32_t> on = x11::Property(connection, id, desktop, XCB_ATOM_CARDINAL);
    // Emptiness is tested first, as front() needs an element. A window on 2 with the user on 0
    // goes on to ask for 0.
    if (current.empty() || on.empty() || on.front() == kEveryDesktop ||
        on.front() == current.front())
        return false;
    x11::AskWindowManager(connection, id, desktop, {current.front(), kFromApplication, 0, 0, 0});
    // xcb buffers requests; unflushed, this one could sit unsent.
    xcb_flush(connection);
    return true;
}

}  // namespace tavrin::platform::qt
