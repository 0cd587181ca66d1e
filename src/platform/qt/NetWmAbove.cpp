#include "platform/qt/NetWmAbove.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tavrin::platform::qt {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply ? reply->root : XCB_WINDOW_NONE;
    std::free(reply);
    return root;
}

// EWMH: _NET_WM_STATE of a mapped window belongs to the window manager; a client asks it.
void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t above, bool on) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD / _NET_WM_STATE_REMOVE
    event.data.data32[1] = above;
    event.data.data32[3] = 1;  // asked by an application
    xcb_send_event(connection, 0, RootOf(connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// A withdrawn window's own property, kept with whatever other states it holds.
void WriteProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t above, bool on) {
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    atoms.erase(std::remove(atoms.begin(), atoms.end(), above), atoms.end());
    if (on) atoms.push_back(above);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

// The older layer hint (_WIN_LAYER) as well: a window manager that honours it (icewm) keeps a
// window in the layer its state had when it was first shown until the layer itself is changed.
constexpr std::uint32_t kNormalLayer = 4;
constexpr std::uint32_t kOnTopLayer = 6;

void AskForLayer(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t layer, bool above) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = layer;
    event.data.data32[0] = above ? kOnTopLayer : kNormalLayer;
    xcb_send_event(connection, 0, RootOf(connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

void WriteLayer(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t layer, bool above) {
    const std::uint32_t value = above ? kOnTopLayer : kNormalLayer;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, layer, XCB_ATOM_CARDINAL, 32, 1, &value);
}

}  // namespace

bool SetNetWmAbove(QWindow* window, bool above, bool mapped) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    // The offscreen platform offers the X11 interface with no connection behind it.
    if (connection == nullptr) return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t aboveAtom = Atom(connection, "_NET_WM_STATE_ABOVE");
    const xcb_atom_t layer = Atom(connection, "_WIN_LAYER");
    if (mapped) {
        AskForLayer(connection, id, layer, above);
        AskWindowManager(connection, id, state, aboveAtom, above);
    } else {
        WriteLayer(connection, id, layer, above);
        WriteProperty(connection, id, state, aboveAtom, above);
    }
    xcb_flush(connection);
    return true;
}

}  // namespace tavrin::platform::qt
