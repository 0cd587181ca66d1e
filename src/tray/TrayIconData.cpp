/*
 * Fills the icon's wide-character record; clicks come back to the window as kTrayCallbackMessage,
 * and MainWindowProc reads the mouse message from lParam to choose toggle or menu.
 */
#include "tray/TrayIconData.h"

#include "tray/MainWindowProc.h"

namespace tavrin {

using namespace platform;

NOTIFYICONDATAW MakeTrayIconData(HWND hWnd) {
    NOTIFYICONDATAW data;
    data.hWnd = hWnd;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.szTip = u"欢迎使用Tavrin";
    data.szInfo = u"单击本图标将显示/隐藏主程序";
    data.uTimeout = 100;
    data.szInfoTitle = u"欢迎使用Tavrin";
    data.dwInfoFlags = NIIF_INFO;
    return data;
}

}  // namespace tavrin
