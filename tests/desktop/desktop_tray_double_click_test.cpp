// Two quick left clicks on the tray icon, as the window manager's tray delivers them: each click
// toggles the window, so a shown window is hidden and then shown again.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QWidget>

#include "platform/Win32.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// The program hiding and showing its window, in order. The window manager's own notices of
// iconifying and restoring the window, which come around them, are left out.
class VisibilityLog final : public QObject {
public:
    explicit VisibilityLog(QWidget* window) { window->installEventFilter(this); }
    QString Text() const { return changes_.join(u' '); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QString change = event->type() == QEvent::Hide   ? QStringLiteral("hidden")
                               : event->type() == QEvent::Show ? QStringLiteral("shown")
                                                               : QString();
        if (!change.isEmpty() && !event->spontaneous() &&
            (changes_.isEmpty() || changes_.last() != change))
            changes_ << change;
        return false;
    }

private:
    QStringList changes_;
};

bool Mapped(RealWindow& w) {
    return RunX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w.WindowId()})
        .contains(QStringLiteral("IsViewable"));
}

TEST(DesktopTrayDoubleClick, TwoClicks120msApartHideTheWindowAndShowItAgain) {
    RealWindow w;
    QSystemTrayIcon* icon = w.toolkit.qtShell32().TrayIcon(w.form1.Me.hWnd(), 1);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Docked(icon));
    ASSERT_TRUE(Eventually([&] { return Mapped(w); }));
    VisibilityLog log(w.window());

    // Well within the double-click time: Qt reports the second click as a double click.
    const QPoint at = icon->geometry().center();
    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
          QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
          QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("1")});
    EXPECT_TRUE(Eventually([&] {
        return log.Text() == QStringLiteral("hidden shown") && Mapped(w);
    })) << log.Text().toStdString();
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
    EXPECT_EQ(w.module1.WindowShown, 1);
}

}  // namespace
}  // namespace tavrin::testing
