/*
 * Compares the visible top-levels with a snapshot taken at construction, on a 50 ms timer and
 * again whenever the count is asked for. The timer also fires inside a dialog's nested event loop,
 * so a dialog that blocks the test still gets closed. Described() does not sweep, so call
 * Appeared() first.
 */
#include "support/WindowWatch.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tavrin::testing {
namespace {

// Widgets and the windows that are no widget's (a QQuickWindow, a bare QWindow); the tooltip
// and combo popups Qt keeps for itself only count while they show.
QList<QPointer<QObject>> VisibleTopLevels() {
    QList<QPointer<QObject>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.append(w);
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (!w->isVisible()) continue;
        // A shown widget has a QWindow behind it, so without this check one dialog would count
        // twice.
        bool ofAWidget = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            ofAWidget |= widget->windowHandle() == w;
        if (!ofAWidget) shown.append(w);
    }
    return shown;
}

QString Describe(QObject* o) {
    QString title;
    if (auto* w = qobject_cast<QWidget*>(o)) title = w->windowTitle();
    if (auto* w = qobject_cast<QWindow*>(o)) title = w->title();
    return QString::fromLatin1(o->metaObject()->className()) + QStringLiteral(" \"") + title + u'"';
}

}  // namespace

NewWindowWatch::NewWindowWatch() : before_(VisibleTopLevels()) {
    timer_.callOnTimeout([this] { Sweep(); });
    timer_.start(50);
}

int NewWindowWatch::Appeared() {
    Sweep();
    return count_;
}

void NewWindowWatch::Sweep() {
    for (const QPointer<QObject>& o : VisibleTopLevels()) {
        if (before_.contains(o) || appeared_.contains(o)) continue;
        // Remembered before the close, so a window that refuses to close is still counted once.
        appeared_.append(o);
        ++count_;
        described_ << Describe(o);
        if (auto* w = qobject_cast<QWidget*>(o)) w->close();
        if (auto* w = qobject_cast<QWindow*>(o)) w->close();
    }
}

}  // namespace tavrin::testing
