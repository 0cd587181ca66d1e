#pragma once
// The notification-area operation the window logic calls by its platform name.
#include <string>

#include "platform/Win32.h"

namespace tavrin::platform {

// The tray icon as the window describes it, with its texts in UTF-16 as the window keeps them.
// It names no icon image: NIF_ICON shows the program's own icon, which the toolkit knows.
struct NOTIFYICONDATAW {
    HWND hWnd = 0;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    std::u16string szTip;
    std::u16string szInfo;
    UINT uTimeout = 0;  // milliseconds the balloon is asked to stay
    std::u16string szInfoTitle;
    DWORD dwInfoFlags = 0;
};

// Sent to a window whose icon the desktop could not take, once a notification area has come
// up: the window adds its icon then. The name the message is registered under.
inline constexpr char kTaskbarCreated[] = "TaskbarCreated";

class Shell32 {
public:
    virtual ~Shell32() = default;
    // NIM_ADD: adds the icon the record describes (showing its balloon once when NIF_INFO is set);
    // NIM_DELETE: removes the icon named by the record's hWnd and uID. Where the desktop has no
    // notification area the call does nothing and returns 0; the record's window gets
    // kTaskbarCreated when one comes up, unless it has removed its icon by then.
    virtual BOOL Shell_NotifyIconW(DWORD dwMessage, const NOTIFYICONDATAW* lpData) = 0;
};

}  // namespace tavrin::platform
