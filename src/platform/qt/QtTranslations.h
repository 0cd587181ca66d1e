#pragma once
// Qt's own Chinese texts for what Qt and its web engine show (the panes' right-click menu, the
// line edit's menu), whatever the system's locale: the whole window is Chinese. They come from
// Debian's Qt translations (qt6-translations-l10n); without them the texts stay English.
#include <QTranslator>
#include <memory>
#include <vector>

namespace tavrin::platform::qt {

class QtTranslations {
public:
    // Installs the translations into the running application; call after the QApplication.
    QtTranslations();
    // Removes them again.
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // How many of Qt's catalogues were found and installed.
    int Loaded() const { return static_cast<int>(installed_.size()); }

private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

}  // namespace tavrin::platform::qt
