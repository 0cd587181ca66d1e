#include "platform/User32.h"

namespace tavrin::platform {

LONG_PTR User32::GetWindowLongA(HWND hWnd, int nIndex) const {
    auto it = windows_.find(hWnd);
    if (it == windows_.end()) return 0;
    switch (nIndex) {
        case GWL_WNDPROC: return it->second.wndProc;
        case GWL_USERDATA: return it->second.userData;
        default: return 0;
    }
}

LONG_PTR User32::SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    auto it = windows_.find(hWnd);
    if (it == windows_.end()) return 0;
    LONG_PTR* slot = nullptr;
    switch (nIndex) {
        case GWL_WNDPROC:
            // A window always has a procedure to deliver to.
            if (dwNewLong == 0) return 0;
            slot = &it->second.wndProc;
            break;
        case GWL_USERDATA: slot = &it->second.userData; break;
        default: return 0;
    }
    LONG_PTR previous = *slot;
    *slot = dwNewLong;
    return previous;
}

LRESULT User32::CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT uMsg, WPARAM wParam,
                                LPARAM lParam) {
    if (lpPrevWndFunc == nullptr) return 0;
    return (*lpPrevWndFunc)(hWnd, uMsg, wParam, lParam);
}

LRESULT User32::SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(ToWndProc(GetWindowLongA(hWnd, GWL_WNDPROC)), hWnd, uMsg, wParam, lParam);
}

void User32::RegisterWindow(HWND hWnd, WNDPROC classProcedure) {
    windows_[hWnd] = Slots{ToLong(classProcedure), 0};
}

void User32::UnregisterWindow(HWND hWnd) { windows_.erase(hWnd); }

}  // namespace tavrin::platform
