#include "platform/qt/DialogGuard.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace tavrin::platform::qt {

DialogGuard::DialogGuard(QWidget* view) : QObject(view), view_(view) {
    // The program has no dialog of its own, and a native one would be shown by the platform
    // before the widget's own show could be stopped.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
}

// A dialog of the view or of its window (the component may parent it to either).
bool DialogGuard::Guards(const QDialog* dialog) const {
    if (!view_) return false;
    for (const QWidget* w = dialog->parentWidget(); w; w = w->parentWidget())
        if (w == view_ || w == view_->window()) return true;
    return false;
}

bool DialogGuard::eventFilter(QObject* watched, QEvent* event) {
    // Polish comes first, as the dialog is set visible and before its native window exists; the
    // show event comes before Qt maps the window, for a dialog polished as another class
    // before it was a dialog at all.
    if (event->type() != QEvent::Polish && event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || dialog->testAttribute(Qt::WA_DontShowOnScreen) || !Guards(dialog)) return false;
    // Not modal, before it is kept off the screen: Qt counts a modal window kept off the screen
    // as blocking the others from its show until its hide, and QColorDialog clears
    // WA_DontShowOnScreen again in its own setVisible, so that its hide takes the path for a
    // mapped window and never ends the blocking. The window, its input dropped, would stay deaf
    // for good once the dialog is deleted.
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    // After the component's open() has returned: its rejected() answers the page.
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return false;
}

}  // namespace tavrin::platform::qt
