#include "platform/qt/AppIcon.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSize>
#include <QString>

namespace tavrin::platform::qt {

// The icon theme's "tavrin" (the package installs it under hicolor, where a desktop's own theme
// may also draw one); without it, the same drawing's renderings built into the program, at
// every size they were made in.
QIcon AppIcon() {
    static const QIcon builtIn = [] {
        QIcon icon;
        // No name filter: a filter is a regular expression, and would load pcre2 for this alone.
        QDirIterator renderings(QStringLiteral(":/tavrin/icons"), QDir::Files);
        while (renderings.hasNext()) {
            const QFileInfo file(renderings.next());
            if (file.suffix() != QLatin1String("png")) continue;
            // Each rendering is named by its size: given the size, the icon opens no file to learn
            // it, and reads each rendering once, when that size is first drawn.
            bool sized = false;
            const int side = file.completeBaseName().toInt(&sized);
            icon.addFile(file.filePath(), sized ? QSize(side, side) : QSize());
        }
        return icon;
    }();
    return QIcon::fromTheme(QStringLiteral("tavrin"), builtIn);
}

}  // namespace tavrin::platform::qt
