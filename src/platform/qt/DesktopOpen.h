#pragma once
// Hands an address to the desktop (xdg-open: the default browser, the mail or chat client),
// the one way the window starts another program. The program starts in the user's environment:
// Tavrin's own settings for Qt and Chromium (platform, software rendering, one renderer, Chinese
// pages) are taken back out, or a Qt-based browser would run with them too.
#include <QProcessEnvironment>
#include <QUrl>

namespace tavrin::platform::qt {

// This process's environment with the user's values back in every variable the program set
// for itself.
QProcessEnvironment UserEnvironment();

// Whether the desktop's opener could be started for `url`.
bool OpenOnTheDesktop(const QUrl& url);

}  // namespace tavrin::platform::qt
