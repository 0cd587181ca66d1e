#pragma once
// Which Qt platform plugin to ask for before the application object exists.
#include <QString>

namespace tavrin::cli {

struct SessionEnvironment {
    QString sessionType;     // XDG_SESSION_TYPE
    QString waylandDisplay;  // WAYLAND_DISPLAY
    QString display;         // DISPLAY
    QString qpaPlatform;     // QT_QPA_PLATFORM, the user's own choice
};

SessionEnvironment CurrentSessionEnvironment();

// "xcb" in a Wayland session that also has an X server (XWayland), unless the user chose a
// platform: keeping the window on top, centring it and the tray's balloon need X. Empty when
// Qt's own choice stands.
QString PreferredPlatform(const SessionEnvironment& env);

// Sets QT_QPA_PLATFORM to the preferred platform, if there is one, for this program only
// (platform/OwnEnvironment.h).
void ApplyPreferredPlatform();

}  // namespace tavrin::cli
