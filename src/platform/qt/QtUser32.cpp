/*
 * Looks up the loaded form for a window handle and turns the insert-after handle into the
 * always-on-top flag the form is given.
 */
#include "platform/qt/QtUser32.h"

#include <algorithm>
#include <iterator>

#include "platform/qt/QtForm.h"
#include "platform/qt/QtToolkit.h"

namespace tavrin::platform::qt {
namespace {

struct Band {
    HWND insertAfter;
    bool topmost;
};

constexpr Band kBands[] = {
    {HWND_TOPMOST, true},
    {HWND_NOTOPMOST, false},
};

}  // namespace

BOOL QtUser32::SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int, int, int, int, UINT) {
    QtForm* form = toolkit_.FormFor(hWnd);
    if (form == nullptr) return 0;
    const auto* band = std::find_if(std::begin(kBands), std::end(kBands), [&](const Band& b) {
        return b.insertAfter == hWndInsertAfter;
    });
    // Any other insert-after handle leaves the band unchanged, and the call still returns 1.
    if (band != std::end(kBands)) form->SetTopmost(band->topmost);
    return 1;
}

}  // namespace tavrin::platform::qt
