#include "platform/qt/PageFocusGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <utility>

namespace tavrin::platform::qt {
namespace {

// Focus the user moved: a click, Tab or Shift+Tab, a shortcut (the find bar's Escape hands the
// focus back to the box). The program's own moves, a page's and the window's coming back to the
// widget it had (activation, a closed popup) are none.
bool ByTheUser(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

PageFocusGuard::PageFocusGuard(QWidget* box, QWidget* pane, QWidget* findField)
    : box_(box), pane_(pane), findField_(findField) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

PageFocusGuard::~PageFocusGuard() { qApp->removeEventFilter(this); }

bool PageFocusGuard::InPane(const QWidget* widget) const {
    return widget && pane_ && (widget == pane_ || pane_->isAncestorOf(widget));
}

bool PageFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::KeyPress && type != QEvent::InputMethod)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !box_ || widget->window() != box_->window()) return false;
    if (type != QEvent::FocusIn) {
        // Typing: where the keys go is where the user works. A key the focused widget leaves
        // goes on to its parents: the focused widget is the one typed into.
        QWidget* typedInto = QApplication::focusWidget();
        if (typedInto && !InPane(typedInto))
            last_ = typedInto == box_ ? Place::Box : Place::Elsewhere;
        return false;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const QPointer<QWidget> before = std::exchange(focused_, widget);
    if (InPane(widget)) {
        userGain_ = ByTheUser(reason);
        // Taken from the find field by the page: given back inside the focus change itself, so
        // that Qt reports no gain of the pane and the window's hand-back is not spent on it.
        if (!userGain_ && findField_ && before == findField_ && findField_->isVisible()) {
            findField_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (widget == box_) {
        if (ByTheUser(reason)) last_ = Place::Box;
    } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // Another control (a find bar opened by its key, say): the user works there now.
        last_ = Place::Elsewhere;
    }
    return false;
}

// Qt tells of the change after the focus events, and after the pane's own handling (connected
// first): the focus may already have gone back.
void PageFocusGuard::FocusChanged(QWidget* now) {
    if (!InPane(now) || !InPane(QApplication::focusWidget())) return;
    if (userGain_) {
        last_ = Place::Pane;
        return;
    }
    if (last_ == Place::Box && box_) box_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tavrin::platform::qt
