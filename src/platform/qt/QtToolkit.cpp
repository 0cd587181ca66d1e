#include "platform/qt/QtToolkit.h"

#include <QWebEngineProfile>

#include "platform/qt/QtForm.h"

namespace tavrin::platform::qt {

QtToolkit::QtToolkit()
    : profile_(std::make_unique<QWebEngineProfile>()), user32_(*this), shell32_(*this) {}

QtToolkit::~QtToolkit() = default;

std::unique_ptr<Form> QtToolkit::CreateForm(const FormDesign& design) {
    return std::make_unique<QtForm>(design, *this);
}

QtForm* QtToolkit::FormFor(HWND hWnd) const {
    auto it = forms_.find(hWnd);
    return it == forms_.end() || it->second->Unloaded() ? nullptr : it->second;
}

}  // namespace tavrin::platform::qt
