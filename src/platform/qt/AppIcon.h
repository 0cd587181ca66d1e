#pragma once
// The program's one icon: the window's and the tray's.
#include <QIcon>

namespace tavrin::platform::qt {

// The icon theme's icon of the program, else the built-in renderings of the same drawing.
QIcon AppIcon();

// How long after the window is first shown it takes its icon from the icon theme: reading the
// theme and every rendering for the window manager take the window's thread for some 10 ms, which
// the first page needs while it loads and paints. The tray icon docks then too, and shows its
// balloon.
inline constexpr int kAppIconDelayMs = 500;

}  // namespace tavrin::platform::qt
