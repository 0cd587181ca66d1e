#include "platform/qt/WidgetOrder.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/qt/OutOfSight.h"

namespace tavrin::platform::qt {

WidgetOrder::WidgetOrder(std::vector<PlacedWidget> placed) : placed_(std::move(placed)) {
    ArrangeStacking();
    ChainTabOrder();
    for (const PlacedWidget& p : placed_)
        if (p.pane) p.widget->installEventFilter(this);
}

void WidgetOrder::ArrangeStacking() {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        if (it->pane) it->widget->lower();
}

// A browser view leaves the focus to the page it shows, but must still be a tab stop, or Qt
// leaves it out of the chain; unless no one can see it: then neither it nor the widget that
// draws its page (which comes later) is a stop.
void WidgetOrder::ChainTabOrder() {
    std::vector<PlacedWidget> byTab = placed_;
    std::stable_sort(byTab.begin(), byTab.end(), [](const PlacedWidget& a, const PlacedWidget& b) {
        return a.tabIndex < b.tabIndex;
    });
    for (const PlacedWidget& p : byTab) {
        if (!p.pane) continue;
        if (OutOfSight(p.widget))
            DropFromTabOrder(p.widget);
        else if (p.widget->focusPolicy() == Qt::NoFocus)
            p.widget->setFocusPolicy(Qt::TabFocus);
    }
    for (std::size_t i = 1; i < byTab.size(); ++i)
        QWidget::setTabOrder(byTab[i - 1].widget, byTab[i].widget);
}

// A view gets the widget that draws its page only once a page is under way, and Qt then moves
// the view to the end of the focus chain: the chain is laid again.
void WidgetOrder::PaneChildAdded() {
    if (std::exchange(chainPending_, true)) return;
    QTimer::singleShot(0, this, [this] {
        chainPending_ = false;
        ChainTabOrder();
    });
}

bool WidgetOrder::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) PaneChildAdded();
    return false;
}

}  // namespace tavrin::platform::qt
