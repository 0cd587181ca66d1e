#include "platform/qt/DeferredView.h"

#include <utility>

namespace tavrin::platform::qt {

// While held these are a plain widget's: QWebEngineView's own would start the page (and,
// without a page set, make one on the default profile).
void DeferredView::showEvent(QShowEvent* event) {
    if (held_)
        QWidget::showEvent(event);
    else
        QWebEngineView::showEvent(event);
    if (firstShown_) std::exchange(firstShown_, nullptr)();
}

void DeferredView::hideEvent(QHideEvent* event) {
    if (held_)
        QWidget::hideEvent(event);
    else
        QWebEngineView::hideEvent(event);
}

}  // namespace tavrin::platform::qt
