/*
 * Listens on the root window over an X connection of its own and collects startup messages and
 * activation requests. Startup and Activations take in what has arrived by the time they are
 * called, while ServerTime waits for the echo of its own property change and hands each event it
 * meets to Read, so none is lost. The object must exist before the messages are sent, because the
 * server does not deliver them afterwards.
 */
#include "support/RootMessages.h"

#include <cstdlib>
#include <cstring>

namespace tavrin::testing {
namespace {

// The 0 has the server create a name it does not know yet, so the atom is valid even before
// another client uses it.
xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

RootMessages::RootMessages() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    // Startup messages go to the root window's property-change listeners, requests to the
    // window manager to its substructure listeners.
    const std::uint32_t rootMask =
        XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootMask);
    // This window is never mapped; it exists so that ServerTime has a property to change.
    clock_ = xcb_generate_id(connection_);
    const std::uint32_t clockMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, clock_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &clockMask);
    begin_ = Intern(connection_, "_NET_STARTUP_INFO_BEGIN");
    more_ = Intern(connection_, "_NET_STARTUP_INFO");
    activate_ = Intern(connection_, "_NET_ACTIVE_WINDOW");
    tick_ = Intern(connection_, "TAVRIN_TEST_CLOCK");
    xcb_flush(connection_);
}

RootMessages::~RootMessages() { xcb_disconnect(connection_); }

void RootMessages::Read(xcb_generic_event_t* event) {
    // Events passed on by another client carry the bit 0x80, so a client message arrives as 161
    // and is 33 without it.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (message->type == activate_ && message->format == 32) {
        activations_ << Activation{message->window, message->data.data32[0],
                                   message->data.data32[1]};
        return;
    }
    if ((message->type != begin_ && message->type != more_) || message->format != 8) return;
    // A text comes in pieces of 20 bytes, ended by a NUL: 45 bytes take three messages. Pieces are
    // gathered by window, so texts from two senders may interleave.
    QByteArray& text = pieces_[message->window];
    if (message->type == begin_) text.clear();
    const char* bytes = reinterpret_cast<const char*>(message->data.data8);
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, 20));
    text.append(bytes, end ? end - bytes : 20);
    if (end == nullptr) return;
    // `text` refers into pieces_, so it is converted before its entry is removed.
    startup_ << QString::fromUtf8(text);
    pieces_.remove(message->window);
}

void RootMessages::ReadPending() {
    if (xcb_connection_has_error(connection_)) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        Read(event);
        std::free(event);
    }
}

QStringList RootMessages::Startup() {
    ReadPending();
    return startup_;
}

QList<RootMessages::Activation> RootMessages::Activations() {
    ReadPending();
    return activations_;
}

std::uint32_t RootMessages::ServerTime() {
    if (xcb_connection_has_error(connection_)) return 0;
    // Appending nothing leaves the property as it is, yet the server still reports a change,
    // stamped with its time.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, clock_, tick_, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection_);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        const bool tick = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                          notify->window == clock_ && notify->atom == tick_;
        const std::uint32_t time = notify->time;
        Read(event);
        std::free(event);
        // Events come in order, so messages delivered before the tick have been read by now too.
        if (tick) return time;
    }
    return 0;
}

}  // namespace tavrin::testing
