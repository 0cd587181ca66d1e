#pragma once
// The program's one icon: the window's and the tray's.
#include <QIcon>

namespace tavrin::platform::qt {

QIcon AppIcon();

}  // namespace tavrin::platform::qt
