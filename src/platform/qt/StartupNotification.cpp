#include "platform/qt/StartupNotification.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The launcher's X server time at the end of an ID: when the user asked for the launch.
std::optional<std::uint32_t> StartupTime(QByteArrayView id) {
    const qsizetype at = id.lastIndexOf(QByteArrayView("_TIME"));
    if (at < 0) return std::nullopt;
    bool ok = false;
    const qulonglong time = id.sliced(at + 5).toULongLong(&ok);
    // 0 is X's CurrentTime, no time at all.
    if (!ok || time == 0 || time > 0xffffffffu) return std::nullopt;
    return static_cast<std::uint32_t>(time);
}

// EWMH: activation asked by an application, at `time`, naming the window of ours that has the
// focus now. Without a window manager nobody reads it; Qt's own activation gave the focus then.
void AskForActivation(QWindow* window, std::uint32_t time) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) return;
    const QWindow* focus = QGuiApplication::focusWindow();
    const auto current = static_cast<std::uint32_t>(focus ? focus->winId() : 0);
    x11::AskWindowManager(connection, static_cast<xcb_window_t>(window->winId()),
                          x11::Atom(connection, "_NET_ACTIVE_WINDOW"), {1, time, current, 0, 0});
    xcb_flush(connection);
}

// A window shown just now is mapped a moment later; the window manager activates only a
// mapped window. The wait ends with the first exposure, or after a while with none.
class ActivationOnExposure final : public QObject {
public:
    ActivationOnExposure(QWindow* window, std::uint32_t time)
        : QObject(window), window_(window), time_(time) {
        window->installEventFilter(this);
        QTimer::singleShot(kGiveUpMs, this, [this] { deleteLater(); });
    }

private:
    static constexpr int kGiveUpMs = 5000;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            AskForActivation(window_, time_);
            deleteLater();
        }
        return false;
    }
    QWindow* window_;
    std::uint32_t time_;
};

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

void ActivateForLaunch(QWidget* window, const QByteArray& id) {
    const std::optional<std::uint32_t> time = StartupTime(id);
    QWindow* handle = window->windowHandle();
    if (!time || handle == nullptr || !window->isVisible() || window->isMinimized()) return;
    if (handle->isExposed()) {
        AskForActivation(handle, *time);
    } else {
        new ActivationOnExposure(handle, *time);
    }
}

void EndLaunch(QWidget* window, const QByteArray& id) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) return;
    SendStartupMessage(connection, static_cast<xcb_window_t>(window->winId()),
                       StartupRemoveMessage(id));
    xcb_flush(connection);
}

}  // namespace tavrin::platform::qt
