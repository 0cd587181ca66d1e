#pragma once
// A window's popup menu on the real desktop.
#include "platform/Controls.h"

namespace tavrin::platform::qt {

// Opens the menu at the mouse position, the default entry in bold, and raises the chosen
// entry's Click before it returns.
void RunPopupMenu(Menu& menu, MenuItem* defaultItem);

}  // namespace tavrin::platform::qt
