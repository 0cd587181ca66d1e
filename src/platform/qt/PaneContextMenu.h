#pragma once
// The right-click menu of a browser pane: the component's own entries (in the window's
// language, from Qt's translations), without those that would save files or open tabs and
// windows the program does not have, plus "在浏览器中打开": the link under the pointer, or else
// the page, opened in the desktop's default browser, the way out when a site misbehaves inside
// the pane. "查看页面源代码" shows a web page's source in the pane itself.
#include <QObject>
#include <QPointer>
#include <QUrl>

class QMenu;
class QPoint;
class QWebEngineView;

namespace tavrin::platform::qt {

class PaneContextMenu final : public QObject {
public:
    explicit PaneContextMenu(QWebEngineView* view);

    // The menu for a right click at `pos` (view coordinates), shown there; it deletes itself
    // when closed.
    QMenu* Popup(const QPoint& pos);

    // What "在浏览器中打开" opens for the last right click; empty when there is nothing a
    // desktop browser could open (the built-in pages).
    QUrl OutsideTarget() const;

private:
    QPointer<QWebEngineView> view_;
};

}  // namespace tavrin::platform::qt
