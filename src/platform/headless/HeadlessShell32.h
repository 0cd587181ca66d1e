#pragma once
// shell32 in memory: a notification area that keeps the icons added to it, and the user's
// clicks on an icon.
#include <map>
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

private:
    HeadlessToolkit& toolkit_;
    std::map<std::pair<HWND, UINT>, NOTIFYICONDATAW> icons_;
};

}  // namespace tavrin::platform::headless
