#pragma once
// The window procedure that subclassing puts in front of Form1's own: it turns the tray icon's
// callback message into the show/hide toggle and the popup menu, adds the icon when a
// notification area comes up after start-up, and passes every message on.
#include "platform/User32.h"

namespace tavrin {

struct Module1;
struct TrayWindow;

// The message the tray icon sends to the window.
inline constexpr platform::UINT kTrayCallbackMessage = 2025;

class MainWindowProc final : public platform::WindowProcedure {
public:
    MainWindowProc(TrayWindow& window, Module1& module1);
    platform::LRESULT operator()(platform::HWND hWnd, platform::UINT uMsg, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void ToggleWindow();
    TrayWindow& window_;
    Module1& module1_;
    platform::UINT taskbarCreated_;
};

}  // namespace tavrin
