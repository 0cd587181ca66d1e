#include "platform/qt/StartupNotification.h"

#include <QByteArrayView>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/qt/X11.h"

namespace tavrin::platform::qt {
namespace {

constexpr int kPieceBytes = 20;  // what one client message of format 8 holds

// The message in pieces of 20 bytes, its terminating zero included, to the root window's
// listeners: the first as _NET_STARTUP_INFO_BEGIN, the rest as _NET_STARTUP_INFO. The window
// the pieces name tells a listener which pieces belong together.
void SendStartupMessage(xcb_connection_t* connection, xcb_window_t window,
                        const QByteArray& message) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = x11::Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_window_t root = x11::RootOf(connection, window);
    const qsizetype length = message.size() + 1;
    for (qsizetype sent = 0; sent < length; sent += kPieceBytes) {
        std::memset(event.data.data8, 0, kPieceBytes);
        std::memcpy(event.data.data8, message.constData() + sent,
                    std::min<qsizetype>(kPieceBytes, message.size() - sent));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
        event.type = x11::Atom(connection, "_NET_STARTUP_INFO");
    }
}

// "remove: ID=<id>", the ID quoted where it holds a space, a quote or a backslash.
QByteArray StartupRemoveMessage(QByteArrayView id) {
    const bool quoted =
        std::any_of(id.begin(), id.end(), [](char c) { return c == ' ' || c == '"' || c == '\\'; });
    QByteArray value;
    for (char c : id) {
        if (c == '"' || c == '\\') value += '\\';
        value += c;
    }
    return "remove: ID=" + (quoted ? '"' + value + '"' : value);
}

}  // namespace

void TakeLaunch(QWidget* window, const QByteArray& id) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) return;
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
        x11::Atom(connection, "_NET_STARTUP_ID"), x11::Atom(connection, "UTF8_STRING"), 8,
        static_cast<std::uint32_t>(id.size()), id.constData());
    xcb_flush(connection);
}

void EndLaunch(QWidget* window, const QByteArray& id) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) return;
    SendStartupMessage(connection, static_cast<xcb_window_t>(window->winId()),
                       StartupRemoveMessage(id));
    xcb_flush(connection);
}

}  // namespace tavrin::platform::qt
