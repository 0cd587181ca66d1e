// A desktop without a notification area (bare Xvfb has none): no icon can bring a hidden
// window back, so minimising right after start-up leaves the window on the task bar; the tray
// menu opens on a right click on the window itself; the program says once on stderr that there
// is no tray.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/MenuEntries.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

TEST(RealNoTray, MinimisingRightAfterStartUpKeepsTheWindowOnTheTaskBar) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    RealWindow w;
    ASSERT_EQ(w.module1.WindowShown, 0);
    // As the title bar's button asks it.
    w.window()->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(Eventually([&] { return w.form1.Me.WindowState() == platform::vbMinimized; }));
    QTest::qWait(300);
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_TRUE(w.form1.Me.Visible());
}

// Runs `choose` on the popup menu as soon as one is open: the menu runs an event loop of its
// own, in which this timer goes on.
class WhenMenuOpens {
public:
    explicit WhenMenuOpens(std::function<void(QMenu*)> choose) : choose_(std::move(choose)) {
        timer_.callOnTimeout([this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            timer_.stop();
            choose_(menu);
        });
        timer_.start(50);
    }

private:
    std::function<void(QMenu*)> choose_;
    QTimer timer_;
};

void RightClick(RealWindow& w, QPoint inWindow) {
    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), w.WindowId(),
          QString::number(inWindow.x()), QString::number(inWindow.y()), QStringLiteral("click"),
          QStringLiteral("3")});
}

TEST(RealNoTray, ARightClickOnTheWindowOpensTheTrayMenuAndRunsItsEntries) {
    RealWindow w;
    QPushButton* site = w.button("Command1", 1);
    struct Case {
        const char* where;
        QPoint at;
        const char* entries;
        const char* choose;
        std::int16_t onTopAfter;
    };
    // The grey gap between the input box (499 px wide) and the mode list (from 536 px).
    const Case cases[] = {
        {"the window's background", QPoint(517, 10), "显示窗口|取消置顶|与我联系|-|退出",
         "取消置顶", 0},
        {"a site button", site->mapTo(w.window(), site->rect().center()),
         "显示窗口|窗口置顶|与我联系|-|退出", "窗口置顶", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QStringList shown;
        bool opened = false;
        WhenMenuOpens watch([&](QMenu* menu) {
            opened = true;
            shown = Entries(menu);
            Choose(menu, QString::fromUtf8(c.choose));
        });
        RightClick(w, c.at);
        EXPECT_TRUE(Eventually([&] { return opened && !QApplication::activePopupWidget(); }, 8000));
        EXPECT_EQ(shown.join(u'|').toStdString(), c.entries);
        EXPECT_EQ(w.form1.OnTopState, c.onTopAfter);
    }
}

TEST(RealNoTray, TheProgramSaysOnceThatThereIsNoTray) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    QTemporaryDir home;
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    ProgramRun tavrin(home.path(), env);
    const QString id = tavrin.WaitForWindow();
    ASSERT_FALSE(id.isEmpty()) << tavrin.Output().toStdString();
    ASSERT_TRUE(RequestClose(id));
    EXPECT_TRUE(tavrin.WaitForCleanExit());
    const QByteArray notice =
        "tavrin: 桌面没有系统托盘：最小化的窗口留在任务栏，托盘菜单在窗口空白处右键打开 / "
        "no system tray: a minimised window stays on the task bar; right-click the window for the "
        "tray menu\n";
    EXPECT_EQ(tavrin.Output().count(notice), 1) << tavrin.Output().toStdString();
}

}  // namespace
}  // namespace tavrin::testing
