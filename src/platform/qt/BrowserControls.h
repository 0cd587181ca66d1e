#pragma once
// The controls every browser has, for the main pane: back and forward (Alt+Left/Right, the
// mouse's back and forward buttons), find in page (Ctrl+F), zoom (Ctrl+plus/minus/0,
// Ctrl+wheel), the loading line with Esc to stop, and the right-click menu.
//
// Keys reach them last: a key goes first to the input box (whose handlers see every key as
// they always did) or to the page, and only a key that neither used comes on to the window,
// where these controls take theirs. Esc alone never comes back from the page: the page's own
// report of an Esc it left alone (PageEscapeReport) stands in for it. The mouse's back and forward
// buttons and Ctrl+wheel are taken before the component sees them, so that it does not act on them
// a second time.
#include <QObject>
#include <QPointer>

#include "platform/qt/FindBar.h"
#include "platform/qt/LoadProgressLine.h"

class QKeyEvent;
class QWebEngineView;
class QWheelEvent;
class QWidget;

namespace tavrin::platform::qt {

class PaneContextMenu;
class PaneZoom;

class BrowserControls final : public QObject {
public:
    // For the pane `view`; the find bar gives the keyboard back to `focusHome` (the input box).
    BrowserControls(QWebEngineView* view, QWidget* focusHome);
    ~BrowserControls() override;

    FindBar& findBar() { return *findBar_; }
    PaneZoom& zoom() { return *zoom_; }
    PaneContextMenu& contextMenu() { return *contextMenu_; }
    LoadProgressLine& progressLine() { return *progressLine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KeyAction;
    bool TakeKey(QKeyEvent* event);
    bool TakeMouse(QWidget* receiver, QEvent* event);
    bool TakeWheel(QWidget* receiver, QWheelEvent* event);
    bool InWindow(const QWidget* widget) const;
    bool InPane(const QWidget* widget) const;

    void Back();
    void Forward();
    void OpenFind();
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();
    void Escape();
    void PageLeftEscapeAlone();

    QPointer<QWebEngineView> view_;
    QPointer<QWidget> window_;
    // Children of the window, which may go first.
    QPointer<FindBar> findBar_;
    QPointer<LoadProgressLine> progressLine_;
    PaneContextMenu* contextMenu_;
    PaneZoom* zoom_;
    // The last key that went into the page was Esc, nothing has acted on it yet, and the keyboard
    // is still in the page.
    bool escapeInPage_ = false;
};

}  // namespace tavrin::platform::qt
