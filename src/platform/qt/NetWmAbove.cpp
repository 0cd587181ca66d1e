#include "platform/qt/NetWmAbove.h"

#include <QWindow>
#include <algorithm>

#include "platform/qt/X11.h"

namespace tavrin::platform::qt {
namespace {

// The older layer hint (_WIN_LAYER) as well: a window manager that honours it (icewm) keeps a
// window in the layer its state had when it was first shown until the layer itself is changed.
constexpr std::uint32_t kNormalLayer = 4;
constexpr std::uint32_t kOnTopLayer = 6;

// A withdrawn window's own property, kept with whatever other states it holds.
void WriteState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                xcb_atom_t above, bool on) {
    std::vector<std::uint32_t> atoms = x11::Property(connection, window, state, XCB_ATOM_ATOM);
    atoms.erase(std::remove(atoms.begin(), atoms.end(), above), atoms.end());
    if (on) atoms.push_back(above);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

}  // namespace

bool SetNetWmAbove(QWindow* window, bool above, bool mapped) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || window == nullptr) return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = x11::Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t aboveAtom = x11::Atom(connection, "_NET_WM_STATE_ABOVE");
    const xcb_atom_t layer = x11::Atom(connection, "_WIN_LAYER");
    const std::uint32_t layerValue = above ? kOnTopLayer : kNormalLayer;
    if (mapped) {
        // EWMH: the states of a mapped window belong to the window manager; a client asks it.
        x11::AskWindowManager(connection, id, layer, {layerValue, 0, 0, 0, 0});
        // _NET_WM_STATE_ADD or _REMOVE, the state, no second state, asked by an application.
        x11::AskWindowManager(connection, id, state, {above ? 1u : 0u, aboveAtom, 0, 1, 0});
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, layer, XCB_ATOM_CARDINAL, 32, 1,
                            &layerValue);
        WriteState(connection, id, state, aboveAtom, above);
    }
    xcb_flush(connection);
    return true;
}

}  // namespace tavrin::platform::qt
