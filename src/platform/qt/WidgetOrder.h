#pragma once
// The stacking and the tab chain of a window's widgets: the panes lie below every other
// control, in design order, so that the buttons placed over a pane's corner stay visible; tab
// order follows the tab indexes, and is laid again when a pane's view gets a new child.
#include <QObject>
#include <vector>

class QWidget;

namespace tavrin::platform::qt {

struct PlacedWidget {
    int tabIndex;
    bool pane;
    QWidget* widget;
};

class WidgetOrder final : public QObject {
public:
    // Stacks and chains the widgets at once; they must outlive this.
    explicit WidgetOrder(std::vector<PlacedWidget> placed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ArrangeStacking();
    void ChainTabOrder();
    void PaneChildAdded();

    std::vector<PlacedWidget> placed_;
    bool chainPending_ = false;
};

}  // namespace tavrin::platform::qt
