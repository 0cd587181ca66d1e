#include "platform/qt/OutOfSight.h"

#include <QWidget>

namespace tavrin::platform::qt {
namespace {

constexpr char kOutOfSight[] = "tavrinOutOfSight";

}  // namespace

void KeepOutOfSight(QWidget* widget) {
    widget->setProperty(kOutOfSight, true);
    DropFromTabOrder(widget);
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
