#pragma once
// The notification-area operation the window logic calls by its platform name.
#include "platform/Win32.h"

namespace tavrin::platform {

class Shell32 {
public:
    virtual ~Shell32() = default;
    // NIM_ADD: adds the icon the record describes (showing its balloon once when NIF_INFO is set);
    // NIM_DELETE: removes the icon named by the record's hWnd and uID. Where the desktop has no
    // notification area the call does nothing and returns 0.
    virtual BOOL Shell_NotifyIconA(DWORD dwMessage, const NOTIFYICONDATAA* lpData) = 0;
};

}  // namespace tavrin::platform
