#include "platform/qt/OutOfSight.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tavrin::platform::qt {
namespace {

constexpr char kOutOfSight[] = "tavrinOutOfSight";

// Qt leaves an opaque widget out of what the widgets under it paint. A pane out of sight lies
// over the main pane's corner, so the main pane's page would be drawn through a clip of several
// rectangles: Qt then blends it line by line, on threads it starts for that, at every frame.
// Drawn as not opaque, the small pane only costs its own few pixels painted twice.
class NotOpaque final : public QObject {
public:
    explicit NotOpaque(QWidget* widget) : QObject(widget), widget_(widget) {
        widget->installEventFilter(this);
        if (QWidget* window = widget->window(); window != widget) window->installEventFilter(this);
        Clear();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widget a browser view draws its page in makes itself opaque as it is made, once
        // polished, and again whenever its page's background changes, then asks for a repaint:
        // cleared when it is polished and before each repaint of the window.
        if ((watched == widget_ && event->type() == QEvent::ChildPolished) ||
            (watched != widget_ && event->type() == QEvent::UpdateRequest))
            Clear();
        return false;
    }

private:
    void Clear() {
        const auto clear = [](QWidget* w) {
            if (w->testAttribute(Qt::WA_OpaquePaintEvent))
                w->setAttribute(Qt::WA_OpaquePaintEvent, false);
        };
        clear(widget_);
        // The widget a view draws its page in is its child; this runs before every repaint.
        for (QWidget* child : widget_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            clear(child);
    }

    QWidget* widget_;
};

}  // namespace

void KeepOutOfSight(QWidget* widget) {
    widget->setProperty(kOutOfSight, true);
    DropFromTabOrder(widget);
    new NotOpaque(widget);
}

bool OutOfSight(const QWidget* widget) {
    return widget != nullptr && widget->property(kOutOfSight).toBool();
}

// A click may still focus the widget; only Tab passes it by.
void DropFromTabOrder(QWidget* widget) {
    const auto drop = [](QWidget* w) {
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
    };
    drop(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) drop(child);
}

}  // namespace tavrin::platform::qt
