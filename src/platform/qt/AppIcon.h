#pragma once
// Icon handles: the numbers the tray record and the window logic pass around, and the images
// they stand for.
#include <QIcon>

#include "platform/Win32.h"

namespace tavrin::platform::qt {

// The program's one icon: the window's and the tray's.
inline constexpr HICON kTavrinIcon = 0x00020001;

// The image a handle stands for; a null icon for a handle that names none.
QIcon IconOf(HICON handle);

}  // namespace tavrin::platform::qt
