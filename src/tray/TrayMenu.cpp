#include "tray/TrayMenu.h"

#include "Form1/Form1.h"
#include "tray/WindowToggle.h"

namespace tavrin {

using namespace platform;

// Decides by WindowShown, where the icon decides by the window state, and names in the caption
// what the next use will do.
void mnuShow_Click(Form1& form1, Module1& module1) {
    if (module1.WindowShown == 0) {
        ShowFromTray(form1, module1);
    } else {
        HideToTray(form1, module1);
    }
    form1.mnuShow.SetCaption(form1.Me.Visible() ? u"隐藏窗口" : u"显示窗口");
}

void zhiding_Click(Form1& form1) {
    if (form1.OnTopState == 1) {
        form1.zhiding.SetCaption(u"窗口置顶");
        form1.user32.SetWindowPos(form1.Me.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        form1.OnTopState = 0;
    } else {
        form1.zhiding.SetCaption(u"取消置顶");
        form1.user32.SetWindowPos(form1.Me.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        form1.OnTopState = 1;
    }
}

void connect_Click(Form1& form1) { form1.OpenContactChat(); }

}  // namespace tavrin
