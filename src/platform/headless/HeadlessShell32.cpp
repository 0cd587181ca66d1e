/*
 * Keeps notification icons by window and id, and journals a call before looking at its record.
 * While trayAvailable is false, adds fail and their windows are remembered until TrayComesUp sends
 * them the taskbar-created message.
 */
#include "platform/headless/HeadlessShell32.h"

#include <string>
#include <utility>

#include "platform/headless/HeadlessToolkit.h"

namespace tavrin::platform::headless {

BOOL HeadlessShell32::Shell_NotifyIconW(DWORD dwMessage, const NOTIFYICONDATAW* lpData) {
    const char* name = dwMessage == NIM_ADD      ? "NIM_ADD"
                       : dwMessage == NIM_DELETE ? "NIM_DELETE"
                                                 : "NIM_?";
    toolkit_.journal().Add(std::string("Shell_NotifyIconW ") + name);
    if (lpData == nullptr) return 0;
    calls.emplace_back(dwMessage, *lpData);
    if (!trayAvailable) {
        if (dwMessage == NIM_ADD) refused_.insert(lpData->hWnd);
        if (dwMessage == NIM_DELETE) refused_.erase(lpData->hWnd);
        return 0;
    }
    const auto key = std::make_pair(lpData->hWnd, lpData->uID);
    // emplace does not overwrite: adding the same window and id twice returns 0 and keeps the
    // first record.
    if (dwMessage == NIM_ADD) return icons_.emplace(key, *lpData).second ? 1 : 0;
    if (dwMessage == NIM_DELETE) return icons_.erase(key) != 0 ? 1 : 0;
    return 0;
}

LRESULT HeadlessShell32::SendMouse(UINT mouseMessage) {
    if (icons_.empty()) return 0;
    // The first icon in key order gets the click, whatever order they were added in.
    const NOTIFYICONDATAW& icon = icons_.begin()->second;
    return toolkit_.user32().SendMessageA(icon.hWnd, icon.uCallbackMessage, icon.uID,
                                          static_cast<LPARAM>(mouseMessage));
}

void HeadlessShell32::TrayComesUp() {
    // Set before the messages go out, so that an icon added in response is accepted.
    trayAvailable = true;
    const UINT taskbarCreated = toolkit_.user32().RegisterWindowMessageA(kTaskbarCreated);
    for (HWND hWnd : std::exchange(refused_, {}))
        toolkit_.user32().SendMessageA(hWnd, taskbarCreated, 0, 0);
}

}  // namespace tavrin::platform::headless
