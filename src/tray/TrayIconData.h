#pragma once
// The tray icon that start-up adds and shutdown removes: icon 1 of the window, the callback
// message 2025, the tip and the greeting balloon.
#include "platform/Shell32.h"

namespace tavrin {

platform::NOTIFYICONDATAW MakeTrayIconData(platform::HWND hWnd);

}  // namespace tavrin
