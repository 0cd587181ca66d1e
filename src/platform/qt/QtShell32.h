#pragma once
// shell32 on the real desktop: tray icons as QSystemTrayIcon, their clicks delivered to the
// window procedure as the record's callback message, and kTaskbarCreated to a window whose icon
// was refused once a notification area comes up.
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/Shell32.h"

class QSystemTrayIcon;

namespace tavrin::platform::qt {

class QtToolkit;
class TrayAppearance;

class QtShell32 final : public Shell32 {
public:
    explicit QtShell32(QtToolkit& toolkit);
    ~QtShell32() override;
    // NIM_ADD and NIM_DELETE; 1 when done. Where the desktop has no notification area, nothing
    // is done and 0 returned; a refused NIM_ADD's window hears kTaskbarCreated when one comes
    // up, unless it removed its icon (NIM_DELETE) before.
    BOOL Shell_NotifyIconW(DWORD dwMessage, const NOTIFYICONDATAW* lpData) override;

    // The icon added for (hWnd, uID), or null.
    QSystemTrayIcon* TrayIcon(HWND hWnd, UINT uID) const;
    // A balloon stays at least this long, so that the greeting can be read.
    static constexpr int kMinimumBalloonMs = 4000;
    // Printed on stderr at the first icon asked for where the desktop has no notification area.
    static constexpr char kNoTrayNotice[] =
        "tavrin: 桌面没有系统托盘：最小化的窗口留在任务栏，托盘菜单在窗口空白处右键打开 / "
        "no system tray: a minimised window stays on the task bar; right-click the window for the "
        "tray menu\n";

private:
    BOOL Add(const NOTIFYICONDATAW& data);
    BOOL Delete(const NOTIFYICONDATAW& data);
    void Refused(HWND hWnd);
    void TrayCameUp();
    QtToolkit& toolkit_;
    bool toldNoTray_ = false;
    // The windows whose icons were refused, and what watches for a tray meanwhile.
    std::set<HWND> waiting_;
    std::unique_ptr<TrayAppearance> trayAppearance_;
    std::map<std::pair<HWND, UINT>, std::unique_ptr<QSystemTrayIcon>> icons_;
};

}  // namespace tavrin::platform::qt
