/*
 * Wraps raw xcb calls on the connection Qt already holds. Callers take Connection(), check it for
 * null and pass it to the rest; RootOf() supplies the window that AskWindowManager() sends to. A
 * call that needs an answer blocks until the server replies, and a failed one ends as an empty
 * result: no atom, no window or no values. AskWindowManager() only queues its message, so the
 * caller has to flush.
 */
#include "platform/qt/X11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace tavrin::platform::qt::x11 {
namespace {

// The atoms the window's requests to the window manager use (frame extents, the "above" state):
// a round trip each would come before the window maps.
constexpr const char* kWindowAtoms[] = {
    "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
    "_NET_WM_STATE",  "_NET_WM_STATE_ABOVE",        "_WIN_LAYER",
};

struct AtomCache {
    xcb_connection_t* connection = nullptr;
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, xcb_atom_t, std::less<>> atoms;
};

// Asks for all the names before it reads the first answer.
void InternAll(xcb_connection_t* connection, std::map<std::string, xcb_atom_t, std::less<>>& into) {
    // A cookie stands for a request whose answer is still to come: with all six requests out
    // first, the waits overlap instead of adding up.
    xcb_intern_atom_cookie_t cookies[std::size(kWindowAtoms)];
    for (std::size_t i = 0; i < std::size(kWindowAtoms); ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kWindowAtoms[i])),
                            kWindowAtoms[i]);
    for (std::size_t i = 0; i < std::size(kWindowAtoms); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        // A name without an atom is left out, so Atom() asks for it again when it is needed.
        if (reply && reply->atom != XCB_ATOM_NONE) into.emplace(kWindowAtoms[i], reply->atom);
        std::free(reply);
    }
}

}  // namespace

// Needs the QGuiApplication to exist already, as the interface is reached through qGuiApp.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// Atoms are the server's, alive as long as it runs; the cache goes with the connection it was
// filled on. Used on the window's thread only, as Qt's connection is.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    static AtomCache cache;
    if (cache.connection != connection) {
        cache.connection = connection;
        cache.atoms.clear();
        InternAll(connection, cache.atoms);
    }
    if (auto known = cache.atoms.find(std::string_view(name)); known != cache.atoms.end())
        return known->second;
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    // A failure is not remembered; the next call with this name tries again.
    if (atom != XCB_ATOM_NONE) cache.atoms.emplace(name, atom);
    return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 1) return screens.data->root;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    // None when the server no longer knows the window.
    const xcb_window_t root = reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return root;
}

std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
    std::vector<std::uint32_t> values;
    // The 1024 counts 32-bit units, so at most 4096 bytes are read and a longer property is cut
    // there.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr);
    // A property of another type is answered with its real type and no data, a missing one with
    // format 0.
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes: 16 bytes give 4 values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i) event.data.data32[i] = data[i];
    // The event mask picks the receivers: clients that selected substructure events on the root,
    // as a window manager does.
    xcb_send_event(connection, 0, RootOf(connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace tavrin::platform::qt::x11
