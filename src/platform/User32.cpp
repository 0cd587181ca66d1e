/*
 * Keeps a table of each window's current procedure and delivers messages through it. A caller can
 * replace a procedure, keep the returned one and pass messages on to it, which forms the chain. A
 * window has to be registered before its procedure can be read or replaced.
 */
#include "platform/User32.h"

namespace tavrin::platform {

LONG_PTR User32::GetWindowLongA(HWND hWnd, int nIndex) const {
    auto it = windows_.find(hWnd);
    return it == windows_.end() || nIndex != GWL_WNDPROC ? 0 : it->second;
}

LONG_PTR User32::SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    auto it = windows_.find(hWnd);
    // A window always has a procedure to deliver to.
    if (it == windows_.end() || nIndex != GWL_WNDPROC || dwNewLong == 0) return 0;
    const LONG_PTR previous = it->second;
    it->second = dwNewLong;
    return previous;
}

LRESULT User32::CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT uMsg, WPARAM wParam,
                                LPARAM lParam) {
    if (lpPrevWndFunc == nullptr) return 0;
    return (*lpPrevWndFunc)(hWnd, uMsg, wParam, lParam);
}

LRESULT User32::SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // An unknown window yields 0 here, which becomes a null procedure, so the message is dropped
    // with result 0.
    return CallWindowProcA(ToWndProc(GetWindowLongA(hWnd, GWL_WNDPROC)), hWnd, uMsg, wParam,
                           lParam);
}

UINT User32::RegisterWindowMessageA(std::string_view lpString) {
    constexpr UINT kFirstRegistered = 0xC000;
    if (auto known = messages_.find(lpString); known != messages_.end()) return known->second;
    // Names are not removed, so the table's size gives an unused number: the first name gets
    // 0xC000, the second 0xC001.
    const UINT message = kFirstRegistered + static_cast<UINT>(messages_.size());
    messages_.emplace(lpString, message);
    return message;
}

void User32::RegisterWindow(HWND hWnd, WNDPROC classProcedure) {
    windows_[hWnd] = ToLong(classProcedure);
}

void User32::UnregisterWindow(HWND hWnd) { windows_.erase(hWnd); }

}  // namespace tavrin::platform
