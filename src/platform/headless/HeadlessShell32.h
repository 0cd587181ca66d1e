#pragma once
// shell32 in memory: a notification area that keeps the icons added to it, the user's clicks on
// an icon, and a notification area that comes up after the program started.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/Shell32.h"

namespace tavrin::platform::headless {

class HeadlessToolkit;

class HeadlessShell32 final : public Shell32 {
public:
    explicit HeadlessShell32(HeadlessToolkit& toolkit) : toolkit_(toolkit) {}
    BOOL Shell_NotifyIconW(DWORD dwMessage, const NOTIFYICONDATAW* lpData) override;

    bool trayAvailable = true;
    // Every record passed in, with its message.
    std::vector<std::pair<DWORD, NOTIFYICONDATAW>> calls;
    std::size_t IconCount() const { return icons_.size(); }
    // The user clicks the icon: the notification area sends the record's callback message.
    LRESULT SendMouse(UINT mouseMessage);
    // A notification area comes up: each window whose icon was refused hears kTaskbarCreated.
    void TrayComesUp();

private:
    HeadlessToolkit& toolkit_;
    std::map<std::pair<HWND, UINT>, NOTIFYICONDATAW> icons_;
    std::set<HWND> refused_;
};

}  // namespace tavrin::platform::headless
