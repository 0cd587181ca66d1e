/*
 * Loads the catalogues from Qt's own translations directory and owns the translators for as long
 * as they are installed, since the application keeps only pointers to them.
 */
#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tavrin::platform::qt {
namespace {

constexpr const char* kCatalogues[] = {"qtbase_zh_CN", "qtwebengine_zh_CN"};

}  // namespace

QtTranslations::QtTranslations() {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : kCatalogues) {
        auto translator = std::make_unique<QTranslator>();
        // A catalogue that does not load is skipped, and the others are still tried.
        if (!translator->load(QString::fromLatin1(name), dir)) continue;
        QCoreApplication::installTranslator(translator.get());
        installed_.push_back(std::move(translator));
    }
}

QtTranslations::~QtTranslations() {
    for (const auto& translator : installed_) QCoreApplication::removeTranslator(translator.get());
}

}  // namespace tavrin::platform::qt
