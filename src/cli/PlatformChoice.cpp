/*
 * Picks the Qt platform plugin from which display answers and passes it on through
 * QT_QPA_PLATFORM, which Qt reads when the application object is built, so ApplyPreferredPlatform
 * has to run before that.
 */
#include "cli/PlatformChoice.h"

#include <QtGlobal>

#include "cli/DisplayCheck.h"
#include "platform/OwnEnvironment.h"

namespace tavrin::cli {

SessionEnvironment CurrentSessionEnvironment() {
    SessionEnvironment env;
    env.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Asked only when the answer matters: each is a connection to the display.
    if (env.qpaPlatform.isEmpty()) {
        env.xServer = XServerReachable();
        env.compositor = !env.xServer && CompositorReachable();
    }
    return env;
}

QString PreferredPlatform(const SessionEnvironment& env) {
    // With QT_QPA_PLATFORM=offscreen, say, no display was probed and the empty result leaves the
    // variable untouched.
    if (!env.qpaPlatform.isEmpty()) return {};
    if (env.xServer) return QStringLiteral("xcb");
    if (env.compositor) return QStringLiteral("wayland");
    return {};
}

void ApplyPreferredPlatform() {
    const QString platform = PreferredPlatform(CurrentSessionEnvironment());
    if (!platform.isEmpty()) platform::SetOwnVariable("QT_QPA_PLATFORM", platform.toStdString());
}

}  // namespace tavrin::cli
