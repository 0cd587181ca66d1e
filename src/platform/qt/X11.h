#pragma once
// The few X11 requests the window makes of the window manager itself, on Qt's own connection.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tavrin::platform::qt::x11 {

// Qt's connection to the X server; null where the display is no X11 display (the offscreen
// platform offers the X11 interface with no connection behind it).
xcb_connection_t* Connection();

// Looked up once a connection: the first lookup also asks for every atom the window's own
// requests use, all in one round trip, before the window is shown.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The root window of the screen the window is on; asked of the server only where the display has
// more than one screen.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window);

// The 32-bit values of a window's property of this type; empty when it has none.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type);

// A client message about `window` to its root window, the way EWMH has a client ask the window
// manager for something.
void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 5>& data);

}  // namespace tavrin::platform::qt::x11
