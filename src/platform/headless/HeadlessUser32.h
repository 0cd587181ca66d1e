#pragma once
// user32 in memory: z-order changes reach the window they name, or are refused on request.
#include "platform/User32.h"

namespace tavrin::platform::headless {

class HeadlessToolkit;

class HeadlessUser32 final : public User32 {
public:
    explicit HeadlessUser32(HeadlessToolkit& toolkit) : toolkit_(toolkit) {}
    BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                      UINT uFlags) override;
    bool refuse = false;  // the platform turns z-order changes down

private:
    HeadlessToolkit& toolkit_;
};

}  // namespace tavrin::platform::headless
