#include "tray/MainWindowProc.h"

#include <exception>

#include "platform/Shell32.h"

#include "tray/Module1.h"
#include "tray/TrayWindow.h"
#include "tray/WindowToggle.h"

namespace tavrin {

namespace {

// A step that fails is skipped; the message still goes on to the previous procedure.
template <typename Step>
void SkipOnFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

MainWindowProc::MainWindowProc(TrayWindow& window, Module1& module1)
    : window_(window),
      module1_(module1),
      taskbarCreated_(window.user32.RegisterWindowMessageA(platform::kTaskbarCreated)) {}

platform::LRESULT MainWindowProc::operator()(platform::HWND hWnd, platform::UINT uMsg,
                                             platform::WPARAM wParam, platform::LPARAM lParam) {
    if (uMsg == kTrayCallbackMessage) {
        if (lParam == platform::WM_LBUTTONUP) SkipOnFailure([&] { ToggleWindow(); });
        if (lParam == platform::WM_RBUTTONUP)
            SkipOnFailure([&] { window_.Me.PopupMenu(window_.mnuTray, &window_.mnuShow); });
    }
    if (uMsg == taskbarCreated_) SkipOnFailure([&] { window_.AddTrayIcon(); });
    return window_.user32.CallWindowProcA(platform::ToWndProc(module1_.PrevWndProc), hWnd, uMsg,
                                          wParam, lParam);
}

// Decides by the window state alone: a hidden window is minimised, so the next click shows it,
// and a window minimised to the task bar is restored as well.
void MainWindowProc::ToggleWindow() {
    if (window_.Me.WindowState() == platform::vbMinimized) {
        ShowFromTray(window_, module1_);
    } else {
        HideToTray(window_, module1_);
    }
}

}  // namespace tavrin
