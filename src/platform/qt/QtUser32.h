#pragma once
// user32 on the real window: the z-order band of a form, by its window id.
#include "platform/User32.h"

namespace tavrin::platform::qt {

class QtToolkit;

class QtUser32 final : public User32 {
public:
    explicit QtUser32(QtToolkit& toolkit) : toolkit_(toolkit) {}
    // HWND_TOPMOST and HWND_NOTOPMOST change the window's always-on-top band; the program
    // always passes SWP_NOMOVE | SWP_NOSIZE, so position and size are left alone. Returns 1 for
    // a window of this program, 0 for any other handle.
    BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                      UINT uFlags) override;

private:
    QtToolkit& toolkit_;
};

}  // namespace tavrin::platform::qt
