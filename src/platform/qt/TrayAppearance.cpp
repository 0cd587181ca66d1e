/*
 * Picks the announcement of a new system tray out of the X events Qt reads and turns it into a
 * deferred callback. The constructor prepares what the announcement must match, a pair of root
 * window and selection atom for each screen, and installs the filter last. The filter then only
 * compares, without asking the server anything.
 */
#include "platform/qt/TrayAppearance.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <string>

#include "platform/qt/X11.h"

namespace tavrin::platform::qt {

TrayAppearance::TrayAppearance(std::function<void()> cameUp) : cameUp_(std::move(cameUp)) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) return;
    manager_ = x11::Atom(connection, "MANAGER");
    int screen = 0;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it), ++screen) {
        const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
        trays_.emplace_back(it.data->root, x11::Atom(connection, selection.c_str()));
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TrayAppearance::~TrayAppearance() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

// Never swallows the event: Qt's own tray tracking reads it next.
bool TrayAppearance::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client: 0x80 | 33 arrives as 161 and must still
    // match XCB_CLIENT_MESSAGE, 33.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != manager_ || client->format != 32) return false;
    const auto tray = std::make_pair(client->window, client->data.data32[1]);
    // Bound to this object, so a call still waiting when it is destroyed is dropped.
    if (std::find(trays_.begin(), trays_.end(), tray) != trays_.end())
        QTimer::singleShot(0, this, [this] { cameUp_(); });
    return false;
}

}  // namespace tavrin::platform::qt
