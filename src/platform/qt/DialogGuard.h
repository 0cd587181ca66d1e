#pragma once
// Cancels every dialog the browser component opens over a view before it reaches the screen.
// Qt WebEngine answers a page's <input type=color> with a window-modal QColorDialog of its own
// (no hook for it in Qt 6.4), and other pickers may come the same way; a page could cover
// itself with such an input so that any click opens the dialog and takes the keyboard. The
// dialog is never mapped: it is hidden from the screen as it is polished, before it shows, and
// rejected right after, so the page hears that the choice was cancelled.
#include <QObject>

namespace tavrin::platform::qt {

class DialogGuard final : public QObject {
public:
    // Guards `view` (a QWebEngineView) for as long as it lives.
    explicit DialogGuard(QObject* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavrin::platform::qt
