#pragma once
// Cancels every dialog the browser component opens for a view before it reaches the screen.
// Qt WebEngine answers a page's <input type=color> with a window-modal QColorDialog of its own
// (no hook for it in Qt 6.4), and other pickers may come the same way; a page could cover itself
// with such an input so that any click opens the dialog and takes the keyboard. The dialog is
// never mapped: it is kept off the screen from its first polish (whatever it is parented to in
// the view's window: the view, one of its children or the window itself), and again as it is
// about to show, before Qt maps it; it is rejected right after, so the page hears that the
// choice was cancelled. It is made modeless first, so that it never blocks the window's input. No
// native (GTK, portal) dialog is ever asked for: Qt would show one of those on its own, past the
// widget.
#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

namespace tavrin::platform::qt {

class DialogGuard final : public QObject {
public:
    // Guards `view` (a QWebEngineView) and its window for as long as the view lives.
    explicit DialogGuard(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Guards(const QDialog* dialog) const;

    QPointer<QWidget> view_;
};

}  // namespace tavrin::platform::qt
