#include "tray/TrayMenu.h"

#include "tray/Module1.h"
#include "tray/TrayWindow.h"
#include "tray/WindowToggle.h"

namespace tavrin {

using namespace platform;

// Decides by WindowShown, where the icon decides by the window state, and names in the caption
// what the next use will do.
void mnuShow_Click(TrayWindow& window, Module1& module1) {
    if (module1.WindowShown == 0) {
        ShowFromTray(window, module1);
    } else {
        HideToTray(window, module1);
    }
    window.mnuShow.SetCaption(window.Me.Visible() ? u"隐藏窗口" : u"显示窗口");
}

void zhiding_Click(TrayWindow& window) {
    if (window.OnTopState == 1) {
        window.zhiding.SetCaption(u"窗口置顶");
        window.user32.SetWindowPos(window.Me.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE);
        window.OnTopState = 0;
    } else {
        window.zhiding.SetCaption(u"取消置顶");
        window.user32.SetWindowPos(window.Me.hWnd(), HWND_TOPMOST, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE);
        window.OnTopState = 1;
    }
}

void connect_Click(TrayWindow& window) { window.OpenContactChat(); }

}  // namespace tavrin
