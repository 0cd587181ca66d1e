#include "platform/qt/AppIcon.h"

#include <QDirIterator>
#include <QString>

namespace tavrin::platform::qt {

// The icon theme's "tavrin" (the package installs it under hicolor, where a desktop's own theme
// may also draw one); without it, the same drawing's renderings built into the program, at
// every size they were made in.
QIcon AppIcon() {
    static const QIcon builtIn = [] {
        QIcon icon;
        QDirIterator renderings(QStringLiteral(":/tavrin/icons"), {QStringLiteral("*.png")},
                                QDir::Files);
        while (renderings.hasNext()) icon.addFile(renderings.next());
        return icon;
    }();
    return QIcon::fromTheme(QStringLiteral("tavrin"), builtIn);
}

}  // namespace tavrin::platform::qt
