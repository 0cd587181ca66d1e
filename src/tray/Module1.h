#pragma once
// The program-level record: what lives beside the window rather than in it.
#include <cstdint>

#include "platform/Win32.h"

namespace tavrin {

struct Module1 {
    // The window procedure of Form1 as read just before subclassing; put back at shutdown.
    platform::LONG_PTR SavedWndProc = 0;
    // The procedure MainWindowProc replaced and passes every message on to.
    platform::LONG_PTR PrevWndProc = 0;
    // 1 after the window was last brought back from the tray, 0 after it was last hidden to it.
    std::int32_t WindowShown = 0;
};

}  // namespace tavrin
