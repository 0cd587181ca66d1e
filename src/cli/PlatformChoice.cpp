#include "cli/PlatformChoice.h"

#include <QtGlobal>

#include "platform/OwnEnvironment.h"

namespace tavrin::cli {

SessionEnvironment CurrentSessionEnvironment() {
    return {qEnvironmentVariable("XDG_SESSION_TYPE"), qEnvironmentVariable("WAYLAND_DISPLAY"),
            qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("QT_QPA_PLATFORM")};
}

QString PreferredPlatform(const SessionEnvironment& env) {
    const bool wayland =
        env.sessionType == QLatin1String("wayland") || !env.waylandDisplay.isEmpty();
    if (!wayland || env.display.isEmpty() || !env.qpaPlatform.isEmpty()) return {};
    return QStringLiteral("xcb");
}

void ApplyPreferredPlatform() {
    const QString platform = PreferredPlatform(CurrentSessionEnvironment());
    if (!platform.isEmpty()) platform::SetOwnVariable("QT_QPA_PLATFORM", platform.toStdString());
}

}  // namespace tavrin::cli
