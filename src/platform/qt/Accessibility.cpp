#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

#include "platform/qt/OutOfSight.h"

namespace tavrin::platform::qt {
namespace {

// A plain top-level QWidget is shown as a client area ("filler"); a main window is a frame.
// Its children are the shown controls in it, without those kept out of sight.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(Children().indexOf(child->object()));
    }

private:
    QList<QWidget*> Children() const {
        QList<QWidget*> out;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && !w->isWindow() && !OutOfSight(w)) out << w;
        }
        return out;
    }
};

// Reached some other way (a child's parent), a widget out of sight is an invisible leaf.
class OutOfSightAccessible final : public QAccessibleWidget {
public:
    explicit OutOfSightAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Client) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (OutOfSight(widget)) return new OutOfSightAccessible(widget);
    // The window of the program: a top-level widget of the plain class, with a title.
    if (widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject)
        return new WindowAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace tavrin::platform::qt
