#include "platform/qt/AppIcon.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <utility>
#include <vector>

namespace tavrin::platform::qt {
namespace {

// The built-in renderings, each read when its size is drawn: the tray draws one small size, and
// only the window's icon asks for all of them.
class Renderings final : public QIconEngine {
public:
    explicit Renderings(std::vector<std::pair<int, QString>> files) : files_(std::move(files)) {
        std::sort(files_.begin(), files_.end());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const auto* file = Fitting(size);
        if (file == nullptr) return {};
        const int side = std::min(size.width(), size.height());
        // Read through QImage: QPixmap's own file loading keeps every rendering it reads in the
        // pixmap cache, the largest a quarter of a megabyte, for as long as the program runs.
        QPixmap pixmap = QPixmap::fromImage(QImage(file->second));
        if (pixmap.width() > side)
            pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || pixmap.isNull()) return pixmap;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        const QSize shown = drawn.size() / ratio;
        const QPoint corner = rect.center() - QPoint(shown.width(), shown.height()) / 2;
        painter->drawPixmap(QRect(corner, shown), drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const auto* file = Fitting(size);
        if (file == nullptr) return {};
        const int side = std::min({size.width(), size.height(), file->first});
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& file : files_) sizes << QSize(file.first, file.first);
        return sizes;
    }

    QIconEngine* clone() const override { return new Renderings(files_); }
    QString key() const override { return QStringLiteral("tavrin-renderings"); }

private:
    // The smallest rendering that fills the size, else the largest there is.
    const std::pair<int, QString>* Fitting(const QSize& size) const {
        if (files_.empty()) return nullptr;
        const int side = std::min(size.width(), size.height());
        for (const auto& file : files_)
            if (file.first >= side) return &file;
        return &files_.back();
    }

    std::vector<std::pair<int, QString>> files_;  // by side
};

// The built-in renderings alone, at every size they were made in.
QIcon BuiltInAppIcon() {
    static const QIcon icon = [] {
        std::vector<std::pair<int, QString>> files;
        // No name filter: a filter is a regular expression, and would load pcre2 for this alone.
        QDirIterator renderings(QStringLiteral(":/tavrin/icons"), QDir::Files);
        while (renderings.hasNext()) {
            const QFileInfo file(renderings.next());
            if (file.suffix() != QLatin1String("png")) continue;
            // Each rendering is named by its size.
            bool sized = false;
            const int side = file.completeBaseName().toInt(&sized);
            if (sized && side > 0) files.emplace_back(side, file.filePath());
        }
        return QIcon(new Renderings(std::move(files)));
    }();
    return icon;
}

}  // namespace

// The icon theme's "tavrin" (the package installs it under hicolor, where a desktop's own theme
// may also draw one); without it, the same drawing's renderings built into the program.
QIcon AppIcon() { return QIcon::fromTheme(QStringLiteral("tavrin"), BuiltInAppIcon()); }

}  // namespace tavrin::platform::qt
