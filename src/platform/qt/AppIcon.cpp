#include "platform/qt/AppIcon.h"

#include <QDirIterator>
#include <QString>

#include <algorithm>
#include <iterator>

namespace tavrin::platform::qt {
namespace {

// The icon theme's "tavrin" (the package installs it under hicolor, where a desktop's own theme
// may also draw one); without it, the same drawing's renderings built into the program, at
// every size they were made in.
QIcon TavrinIcon() {
    static const QIcon builtIn = [] {
        QIcon icon;
        QDirIterator renderings(QStringLiteral(":/tavrin/icons"), {QStringLiteral("*.png")}, QDir::Files);
        while (renderings.hasNext()) icon.addFile(renderings.next());
        return icon;
    }();
    return QIcon::fromTheme(QStringLiteral("tavrin"), builtIn);
}

struct IconSource {
    HICON handle;
    QIcon (*icon)();
};

constexpr IconSource kIcons[] = {
    {kTavrinIcon, TavrinIcon},
};

}  // namespace

QIcon IconOf(HICON handle) {
    const auto* hit = std::find_if(std::begin(kIcons), std::end(kIcons),
                                   [handle](const IconSource& s) { return s.handle == handle; });
    return hit == std::end(kIcons) ? QIcon() : hit->icon();
}

}  // namespace tavrin::platform::qt
