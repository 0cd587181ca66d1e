#include "platform/qt/QtShell32.h"

#include <QSystemTrayIcon>
#include <algorithm>
#include <iterator>

#include "platform/qt/AnsiText.h"
#include "platform/qt/AppIcon.h"
#include "platform/qt/QtToolkit.h"

namespace tavrin::platform::qt {
namespace {

struct MouseMessage {
    QSystemTrayIcon::ActivationReason reason;
    LPARAM message;
};

// What the notification area reports to the window for each way of activating the icon.
constexpr MouseMessage kMouseMessages[] = {
    {QSystemTrayIcon::Trigger, WM_LBUTTONUP},
    {QSystemTrayIcon::Context, WM_RBUTTONUP},
    {QSystemTrayIcon::DoubleClick, WM_LBUTTONDBLCLK},
};

struct BalloonIcon {
    DWORD infoFlags;
    QSystemTrayIcon::MessageIcon icon;
};

constexpr BalloonIcon kBalloonIcons[] = {
    {NIIF_NONE, QSystemTrayIcon::NoIcon},
    {NIIF_INFO, QSystemTrayIcon::Information},
    {NIIF_WARNING, QSystemTrayIcon::Warning},
    {NIIF_ERROR, QSystemTrayIcon::Critical},
};

QSystemTrayIcon::MessageIcon BalloonIconOf(DWORD infoFlags) {
    const auto* hit = std::find_if(std::begin(kBalloonIcons), std::end(kBalloonIcons),
                                   [&](const BalloonIcon& b) { return b.infoFlags == (infoFlags & 0xF); });
    return hit == std::end(kBalloonIcons) ? QSystemTrayIcon::NoIcon : hit->icon;
}

}  // namespace

QtShell32::QtShell32(QtToolkit& toolkit) : toolkit_(toolkit) {}

QtShell32::~QtShell32() = default;

BOOL QtShell32::Shell_NotifyIconA(DWORD dwMessage, const NOTIFYICONDATAA* lpData) {
    if (lpData == nullptr || !QSystemTrayIcon::isSystemTrayAvailable()) return 0;
    switch (dwMessage) {
        case NIM_ADD: return Add(*lpData);
        case NIM_DELETE: return Delete(*lpData);
        default: return 0;
    }
}

BOOL QtShell32::Add(const NOTIFYICONDATAA& data) {
    const auto key = std::make_pair(data.hWnd, data.uID);
    if (icons_.count(key) != 0) return 0;
    auto icon = std::make_unique<QSystemTrayIcon>();
    if (data.uFlags & NIF_ICON) icon->setIcon(IconOf(data.hIcon));
    if (data.uFlags & NIF_TIP) icon->setToolTip(FromAnsiField(data.szTip, sizeof data.szTip));
    if (data.uFlags & NIF_MESSAGE) {
        const HWND hWnd = static_cast<HWND>(data.hWnd);
        const UINT message = data.uCallbackMessage;
        const WPARAM id = data.uID;
        // Queued, as the notification area posts its messages: the window procedure may remove
        // the icon (exit from the tray menu) while the icon is still delivering its click.
        QObject::connect(
            icon.get(), &QSystemTrayIcon::activated, icon.get(),
            [this, hWnd, message, id](QSystemTrayIcon::ActivationReason reason) {
                const auto* hit = std::find_if(std::begin(kMouseMessages), std::end(kMouseMessages),
                                               [reason](const MouseMessage& m) { return m.reason == reason; });
                if (hit != std::end(kMouseMessages)) toolkit_.user32().SendMessageA(hWnd, message, id, hit->message);
            },
            Qt::QueuedConnection);
    }
    icon->show();
    if ((data.uFlags & NIF_INFO) && data.szInfo[0] != 0) {
        icon->showMessage(FromAnsiField(data.szInfoTitle, sizeof data.szInfoTitle), FromAnsiField(data.szInfo, sizeof data.szInfo), BalloonIconOf(data.dwInfoFlags),
                          std::max<int>(static_cast<int>(data.uTimeout), kMinimumBalloonMs));
    }
    icons_[key] = std::move(icon);
    return 1;
}

BOOL QtShell32::Delete(const NOTIFYICONDATAA& data) {
    auto it = icons_.find(std::make_pair(data.hWnd, data.uID));
    if (it == icons_.end()) return 0;
    it->second->hide();
    icons_.erase(it);
    return 1;
}

QSystemTrayIcon* QtShell32::TrayIcon(HWND hWnd, UINT uID) const {
    auto it = icons_.find(std::make_pair(static_cast<std::uint32_t>(hWnd), uID));
    return it == icons_.end() ? nullptr : it->second.get();
}

}  // namespace tavrin::platform::qt
