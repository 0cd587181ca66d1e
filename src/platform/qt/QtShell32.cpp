#include "platform/qt/QtShell32.h"

#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/qt/AppIcon.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/TrayAppearance.h"

namespace tavrin::platform::qt {
namespace {

struct MouseMessages {
    QSystemTrayIcon::ActivationReason reason;
    std::array<LPARAM, 2> messages;  // in order; 0 ends them
};

// What the notification area reports to the window for each way of activating the icon. Qt
// reports the second click of a double click only as the double click; the notification area
// reports it as the double-click message and the release of the button that ends it.
constexpr MouseMessages kMouseMessages[] = {
    {QSystemTrayIcon::Trigger, {WM_LBUTTONUP, 0}},
    {QSystemTrayIcon::Context, {WM_RBUTTONUP, 0}},
    {QSystemTrayIcon::DoubleClick, {WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
};

// The balloon's icon: the information sign, or none.
QSystemTrayIcon::MessageIcon BalloonIconOf(DWORD infoFlags) {
    return (infoFlags & 0xF) == NIIF_INFO ? QSystemTrayIcon::Information : QSystemTrayIcon::NoIcon;
}

struct Balloon {
    QString title, text;
    QSystemTrayIcon::MessageIcon sign;
    int ms;
};

}  // namespace

QtShell32::QtShell32(QtToolkit& toolkit) : toolkit_(toolkit) {}

QtShell32::~QtShell32() = default;

BOOL QtShell32::Shell_NotifyIconW(DWORD dwMessage, const NOTIFYICONDATAW* lpData) {
    if (lpData == nullptr) return 0;
    if (dwMessage == NIM_DELETE) waiting_.erase(lpData->hWnd);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (dwMessage == NIM_ADD) Refused(lpData->hWnd);
        return 0;
    }
    switch (dwMessage) {
        case NIM_ADD: return Add(*lpData);
        case NIM_DELETE: return Delete(*lpData);
        default: return 0;
    }
}

BOOL QtShell32::Add(const NOTIFYICONDATAW& data) {
    const auto key = std::make_pair(data.hWnd, data.uID);
    if (icons_.count(key) != 0) return 0;
    auto icon = std::make_unique<QSystemTrayIcon>();
    if (data.uFlags & NIF_TIP) icon->setToolTip(QString::fromStdU16String(data.szTip));
    if (data.uFlags & NIF_MESSAGE) {
        const HWND hWnd = data.hWnd;
        const UINT message = data.uCallbackMessage;
        const WPARAM id = data.uID;
        // Queued, as the notification area posts its messages: the window procedure may remove
        // the icon (exit from the tray menu) while the icon is still delivering its click.
        QObject::connect(
            icon.get(), &QSystemTrayIcon::activated, icon.get(),
            [this, hWnd, message, id](QSystemTrayIcon::ActivationReason reason) {
                const auto* hit =
                    std::find_if(std::begin(kMouseMessages), std::end(kMouseMessages),
                                 [reason](const MouseMessages& m) { return m.reason == reason; });
                if (hit == std::end(kMouseMessages)) return;
                // Copies: a message may remove the icon, and this function with it.
                User32& user32 = toolkit_.user32();
                const HWND to = hWnd;
                const UINT callback = message;
                const WPARAM icon = id;
                for (LPARAM mouse : hit->messages)
                    if (mouse != 0) user32.SendMessageA(to, callback, icon, mouse);
            },
            Qt::QueuedConnection);
    }
    // The notification area docks the icon, and shows a balloon, when it gets to it, as the
    // platform's does: here a moment after the start, once the window's first page has had the
    // window's thread (docking and the balloon take it for some 20 ms, which the page's load
    // waited behind). An icon removed meanwhile takes all of it with it.
    const bool withIcon = (data.uFlags & NIF_ICON) != 0;
    std::optional<Balloon> balloon;
    if ((data.uFlags & NIF_INFO) && !data.szInfo.empty())
        balloon = Balloon{QString::fromStdU16String(data.szInfoTitle),
                          QString::fromStdU16String(data.szInfo), BalloonIconOf(data.dwInfoFlags),
                          std::max<int>(static_cast<int>(data.uTimeout), kMinimumBalloonMs)};
    QTimer::singleShot(kAppIconDelayMs, icon.get(), [icon = icon.get(), withIcon, balloon] {
        if (withIcon) icon->setIcon(AppIcon());
        icon->show();
        if (balloon) icon->showMessage(balloon->title, balloon->text, balloon->sign, balloon->ms);
    });
    icons_[key] = std::move(icon);
    return 1;
}

BOOL QtShell32::Delete(const NOTIFYICONDATAW& data) {
    auto it = icons_.find(std::make_pair(data.hWnd, data.uID));
    if (it == icons_.end()) return 0;
    it->second->hide();
    icons_.erase(it);
    return 1;
}

// Said once: a tray that comes up later takes the icon without a word.
void QtShell32::Refused(HWND hWnd) {
    if (!toldNoTray_) {
        toldNoTray_ = true;
        std::fputs(kNoTrayNotice, stderr);
    }
    waiting_.insert(hWnd);
    if (!trayAppearance_)
        trayAppearance_ = std::make_unique<TrayAppearance>([this] { TrayCameUp(); });
}

// A tray whose owner went again at once keeps the windows waiting for the next.
void QtShell32::TrayCameUp() {
    if (waiting_.empty() || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    User32& user32 = toolkit_.user32();
    const UINT taskbarCreated = user32.RegisterWindowMessageA(kTaskbarCreated);
    for (HWND hWnd : std::exchange(waiting_, {}))
        if (user32.IsWindow(hWnd)) user32.SendMessageA(hWnd, taskbarCreated, 0, 0);
}

QSystemTrayIcon* QtShell32::TrayIcon(HWND hWnd, UINT uID) const {
    auto it = icons_.find(std::make_pair(hWnd, uID));
    return it == icons_.end() ? nullptr : it->second.get();
}

}  // namespace tavrin::platform::qt
