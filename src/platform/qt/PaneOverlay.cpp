/*
 * Shows the overlay only while it is wanted and the view is visible, checking both afresh whenever
 * the request or the view changes.
 */
#include "platform/qt/PaneOverlay.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <utility>

namespace tavrin::platform::qt {

PaneOverlay::PaneOverlay(QWidget* overlay, QWidget* view,
                         std::function<QRect(const QRect& view)> place)
    : QObject(overlay), overlay_(overlay), view_(view), place_(std::move(place)) {
    // As siblings, both widgets have their geometry in the same coordinates, so place_ needs no
    // mapping.
    overlay_->setParent(view_->parentWidget());
    overlay_->hide();
    view_->installEventFilter(this);
}

void PaneOverlay::SetWanted(bool wanted) {
    wanted_ = wanted;
    Follow();
}

void PaneOverlay::Follow() {
    // Either widget may be destroyed first; its QPointer then reads null.
    if (!overlay_ || !view_) return;
    const bool show = wanted_ && view_->isVisible();
    if (show) {
        overlay_->setGeometry(place_(view_->geometry()));
        overlay_->raise();
    }
    overlay_->setVisible(show);
}

bool PaneOverlay::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: Follow(); break;
        default: break;
    }
    // False lets the view handle the event too.
    return false;
}

}  // namespace tavrin::platform::qt
