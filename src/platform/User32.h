#pragma once
// Window procedures and the user32 operations that the window logic calls by their platform names.
// The procedure chain (GWL_WNDPROC, CallWindowProcA) is the same for every toolkit and lives here;
// only SetWindowPos touches a real window and is left to each toolkit.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Win32.h"

namespace tavrin::platform {

// A window procedure. WNDPROC values are pointers to these, stored in a window's GWL_WNDPROC slot.
class WindowProcedure {
public:
    virtual ~WindowProcedure() = default;
    virtual LRESULT operator()(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) = 0;
};
using WNDPROC = WindowProcedure*;

// The procedure a toolkit window starts with: it handles nothing and returns 0.
class DefaultWindowProcedure final : public WindowProcedure {
public:
    LRESULT operator()(HWND, UINT, WPARAM, LPARAM) override { return 0; }
};

class User32 {
public:
    virtual ~User32() = default;

    // Changes the z-order band (HWND_TOPMOST / HWND_NOTOPMOST); with SWP_NOMOVE | SWP_NOSIZE
    // nothing else. Returns nonzero when the window exists.
    virtual BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                              UINT uFlags) = 0;

    // GWL_WNDPROC of a registered window; 0 for anything else.
    LONG_PTR GetWindowLongA(HWND hWnd, int nIndex) const;
    // Makes dwNewLong the window's procedure (GWL_WNDPROC) and returns the one it replaces; 0 (and
    // no change) for an unknown window or slot, or a null procedure.
    LONG_PTR SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
    // Runs lpPrevWndFunc with the message unchanged and returns its result; 0 for a null procedure.
    LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT uMsg, WPARAM wParam,
                            LPARAM lParam);
    // Delivers a message as the platform's dispatcher does: to the window's current procedure.
    LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The message number for a name that the program and the platform agree on ("TaskbarCreated"):
    // the same for the same name, from 0xC000 up, beyond every fixed message.
    UINT RegisterWindowMessageA(std::string_view lpString);

    // Toolkit side: a window comes into being with its class procedure, and goes.
    void RegisterWindow(HWND hWnd, WNDPROC classProcedure);
    void UnregisterWindow(HWND hWnd);
    bool IsWindow(HWND hWnd) const { return windows_.count(hWnd) != 0; }

private:
    // Each registered window's current procedure.
    std::unordered_map<HWND, LONG_PTR> windows_;
    std::map<std::string, UINT, std::less<>> messages_;
};

inline LONG_PTR ToLong(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }
inline WNDPROC ToWndProc(LONG_PTR value) { return reinterpret_cast<WNDPROC>(value); }

}  // namespace tavrin::platform
