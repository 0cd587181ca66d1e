#pragma once
// The main window as designed: controls, button rows, tray menu and window settings.
#include "platform/FormDesign.h"

namespace tavrin::form1 {

const platform::FormDesign& Form1Design();

}  // namespace tavrin::form1
