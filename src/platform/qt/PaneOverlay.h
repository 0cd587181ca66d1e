#pragma once
// Keeps a widget laid over one edge of a browser pane's view: a sibling of the view, above it,
// moved and shown with it, so that nothing of the window's design moves to make room.
#include <QObject>
#include <QPointer>
#include <functional>

class QRect;
class QWidget;

namespace tavrin::platform::qt {

class PaneOverlay final : public QObject {
public:
    // `place` gives the overlay's rectangle, in the window's coordinates, for the view's
    // rectangle there.
    PaneOverlay(QWidget* overlay, QWidget* view, std::function<QRect(const QRect& view)> place);

    // Shows the overlay over the view (while the view is visible), or hides it.
    void SetWanted(bool wanted);
    bool Wanted() const { return wanted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();

    QPointer<QWidget> overlay_;
    QPointer<QWidget> view_;
    std::function<QRect(const QRect&)> place_;
    bool wanted_ = false;
};

}  // namespace tavrin::platform::qt
