#pragma once
// What launchers and window managers hear on the root window, seen on an X connection of the
// test's own: the freedesktop Startup Notification messages (put together from their 20-byte
// pieces) and the requests to activate a window (_NET_ACTIVE_WINDOW).
#include <xcb/xcb.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <cstdint>

namespace tavrin::testing {

class RootMessages {
public:
    RootMessages();
    ~RootMessages();
    RootMessages(const RootMessages&) = delete;
    RootMessages& operator=(const RootMessages&) = delete;

    // Every startup message heard so far, whole: "remove: ID=...".
    QStringList Startup();
    struct Activation {
        std::uint32_t window;
        std::uint32_t source;  // 1: an application, 2: a pager or task bar
        std::uint32_t time;
    };
    // Every activation asked of the window manager so far.
    QList<Activation> Activations();
    // The X server's time now: what a launcher takes from the click that starts a program.
    std::uint32_t ServerTime();

private:
    void Read(xcb_generic_event_t* event);
    void ReadPending();
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_window_t clock_ = 0;  // a window of our own, whose property changes tell the time
    xcb_atom_t begin_ = 0, more_ = 0, activate_ = 0, tick_ = 0;
    QHash<xcb_window_t, QByteArray> pieces_;  // per sender, a message not yet ended
    QStringList startup_;
    QList<Activation> activations_;
};

}  // namespace tavrin::testing
