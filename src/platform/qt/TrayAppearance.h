#pragma once
// Tells when a notification area comes up on the display after the program started: the new
// owner of the system tray's selection (_NET_SYSTEM_TRAY_S<screen>) announces itself to the root
// window with a MANAGER message (freedesktop System Tray), which Qt's own connection already
// listens for. Qt re-docks the icons it has; an icon the desktop refused before never became
// one, so its window has to be told.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tavrin::platform::qt {

class TrayAppearance final : public QObject, public QAbstractNativeEventFilter {
public:
    // `cameUp` runs on the event loop after the announcement, once Qt has taken it in. Nothing
    // is watched where the display is no X11 display.
    explicit TrayAppearance(std::function<void()> cameUp);
    ~TrayAppearance() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> cameUp_;
    std::uint32_t manager_ = 0;
    // Each screen's root window and its tray selection.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> trays_;
};

}  // namespace tavrin::platform::qt
