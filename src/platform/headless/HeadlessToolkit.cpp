/*
 * Hands out window ids and finds forms by them. The caller of CreateForm owns the form; forms_
 * holds only a raw pointer, which the form's destructor removes.
 */
#include "platform/headless/HeadlessToolkit.h"

namespace tavrin::platform::headless {

HeadlessToolkit::HeadlessToolkit() : user32_(*this), shell32_(*this) {}

std::unique_ptr<Form> HeadlessToolkit::CreateForm(const FormDesign& design) {
    HWND hWnd = nextHandle_;
    // The first two ids are 0x00010010 and 0x00010020.
    nextHandle_ += 0x10;
    auto form = std::make_unique<HeadlessForm>(design, *this, hWnd);
    forms_[hWnd] = form.get();
    return form;
}

HeadlessForm* HeadlessToolkit::FormFor(HWND hWnd) {
    auto it = forms_.find(hWnd);
    return it == forms_.end() || it->second->Unloaded() ? nullptr : it->second;
}

}  // namespace tavrin::platform::headless
