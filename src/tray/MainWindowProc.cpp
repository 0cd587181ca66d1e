#include "tray/MainWindowProc.h"

#include <exception>

#include "Form1/Form1.h"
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

platform::LRESULT MainWindowProc::operator()(platform::HWND hWnd, platform::UINT uMsg,
                                             platform::WPARAM wParam, platform::LPARAM lParam) {
    if (uMsg == kTrayCallbackMessage) {
        if (lParam == platform::WM_LBUTTONUP) SkipOnFailure([&] { ToggleWindow(); });
        if (lParam == platform::WM_RBUTTONUP)
            SkipOnFailure([&] { form1_.Me.PopupMenu(form1_.mnuTray, &form1_.mnuShow); });
    }
    return form1_.user32.CallWindowProcA(platform::ToWndProc(module1_.PrevWndProc), hWnd, uMsg, wParam,
                                         lParam);
}

// Decides by the window state alone: a hidden window is minimised, so the next click shows it,
// and a window minimised to the task bar is restored as well.
void MainWindowProc::ToggleWindow() {
    if (form1_.Me.WindowState() == platform::vbMinimized) {
        ShowFromTray(form1_, module1_);
    } else {
        HideToTray(form1_, module1_);
    }
}

}  // namespace tavrin
