#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QWebEngineProfile>
#include <string_view>

#include "platform/qt/DesignFont.h"
#include "platform/qt/QtForm.h"

namespace tavrin::platform::qt {

// The face of the window's box and buttons.
constexpr std::u16string_view kProgramFace = u"宋体";

// Menus, tooltips and the tray's balloon are drawn in the window's own face too: the program then
// loads one Chinese face family (some 4 MB) instead of the desktop's as well.
QtToolkit::QtToolkit()
    : profile_(std::make_unique<QWebEngineProfile>()), user32_(*this), shell32_(*this) {
    QApplication::setFont(InDesignFace(QApplication::font(), kProgramFace));
}

QtToolkit::~QtToolkit() = default;

std::unique_ptr<Form> QtToolkit::CreateForm(const FormDesign& design) {
    return std::make_unique<QtForm>(design, *this);
}

QtForm* QtToolkit::FormFor(HWND hWnd) const {
    auto it = forms_.find(hWnd);
    return it == forms_.end() || it->second->Unloaded() ? nullptr : it->second;
}

}  // namespace tavrin::platform::qt
