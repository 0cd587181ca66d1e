#pragma once
// Which Qt platform plugin to ask for before the application object exists.
#include <QString>

namespace tavrin::cli {

struct SessionEnvironment {
    bool xServer = false;     // an X server answers at DISPLAY
    bool compositor = false;  // a Wayland compositor answers at WAYLAND_DISPLAY
    QString qpaPlatform;      // QT_QPA_PLATFORM, the user's own choice
};

SessionEnvironment CurrentSessionEnvironment();

// Unless the user chose a platform: "xcb" wherever an X server answers, in a Wayland session
// too (XWayland), since keeping the window on top, centring it and the tray's balloon need X;
// else "wayland" where a compositor answers (Qt would try X alone where the session does not
// say it is Wayland). Empty when Qt's own choice stands: the user's, or no display at all.
QString PreferredPlatform(const SessionEnvironment& env);

// Sets QT_QPA_PLATFORM to the preferred platform, if there is one, for this program only
// (platform/OwnEnvironment.h).
void ApplyPreferredPlatform();

}  // namespace tavrin::cli
