#include "platform/qt/DialogGuard.h"

#include <QChildEvent>
#include <QDialog>
#include <QEvent>

namespace tavrin::platform::qt {

DialogGuard::DialogGuard(QObject* view) : QObject(view) { view->installEventFilter(this); }

bool DialogGuard::eventFilter(QObject*, QEvent* event) {
    // A child is polished on its way to being shown, once fully constructed (at ChildAdded it is
    // not a QDialog yet). Not on screen, a dialog also never asks for a native (GTK) one.
    if (event->type() != QEvent::ChildPolished) return false;
    auto* dialog = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child());
    if (!dialog || dialog->testAttribute(Qt::WA_DontShowOnScreen)) return false;
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    // After the component's open() has returned: its rejected() answers the page.
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return false;
}

}  // namespace tavrin::platform::qt
