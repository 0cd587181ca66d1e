// The real window under a window manager with a notification area (icewm): always on top, the
// tray icon and its clicks, minimising to the tray, closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QMenu>
#include <QTimer>
#include <cstdlib>
#include <QLineEdit>
#include <QProcess>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QFile>
#include <QWindow>
#include <QTest>

#include "platform/Win32.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

using platform::HWND_NOTOPMOST;
using platform::HWND_TOPMOST;
using platform::SWP_NOMOVE;
using platform::SWP_NOSIZE;

bool Above(RealWindow& w) {
    return RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), w.WindowId(), QStringLiteral("_NET_WM_STATE")})
        .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
}

bool Mapped(RealWindow& w) {
    return RunX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w.WindowId()}).contains(QStringLiteral("IsViewable"));
}

QSystemTrayIcon* TrayIcon(RealWindow& w) { return w.toolkit.qtShell32().TrayIcon(w.form1.Me.hWnd(), 1); }

void ClickOn(QPoint at) {
    RunX(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                     QStringLiteral("click"), QStringLiteral("1")});
}

void SaveDesktop(const QString& name) {
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
    if (!dir.isEmpty()) RunX(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + u'/' + name + QStringLiteral(".png")});
}

TEST(DesktopWindow, StartsAboveOtherWindowsWithItsTrayIconAndGreeting) {
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    RealWindow w;
    EXPECT_TRUE(Eventually([&] { return Above(w); }));
    // With the window manager's frame counted in Width from the first pass on, the client area
    // keeps its designed size, and the framed window stands in the middle of the screen.
    EXPECT_EQ(w.window()->size(), QSize(794, 539));
    EXPECT_TRUE(Eventually([&] { return w.window()->frameGeometry().size() != w.window()->size(); }));
    const QPoint centre = w.window()->screen()->availableGeometry().center();
    EXPECT_LE((w.window()->frameGeometry().center() - centre).manhattanLength(), 4)
        << w.window()->frameGeometry().x() << "," << w.window()->frameGeometry().y();
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->toolTip(), QStringLiteral("欢迎使用Tavrin"));
    EXPECT_FALSE(icon->icon().isNull());
    // Docked in the tray: the icon has a place on the screen.
    EXPECT_TRUE(Eventually([&] { return !icon->geometry().isEmpty(); }));
    // The greeting balloon beside it.
    EXPECT_TRUE(Eventually([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String("QBalloonTip")) return true;
        return false;
    }));
    SaveDesktop(QStringLiteral("desktop-startup"));
    // The record asks for 100 ms; the balloon stays long enough to be read.
    QTest::qWait(2000);
    bool balloonShown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        balloonShown |= top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String("QBalloonTip");
    EXPECT_TRUE(balloonShown);
}

TEST(DesktopWindow, TrayIconClicksHideAndShowTheSameWindow) {
    RealWindow w;
    const QString id = w.WindowId();
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Eventually([&] { return !icon->geometry().isEmpty(); }));
    ASSERT_TRUE(Eventually([&] { return Above(w) && Mapped(w); }));

    ClickOn(icon->geometry().center());
    EXPECT_TRUE(Eventually([&] { return !w.window()->isVisible() && !Mapped(w); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);
    EXPECT_EQ(w.module1.WindowShown, 0);

    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    ClickOn(icon->geometry().center());
    EXPECT_TRUE(Eventually([&] { return w.window()->isVisible() && Mapped(w); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
    EXPECT_EQ(w.module1.WindowShown, 1);
    EXPECT_TRUE(Eventually([&] { return w.window()->isActiveWindow(); }));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    // Still on top, and still the window the tray record names.
    EXPECT_TRUE(Eventually([&] { return Above(w); }));
    EXPECT_EQ(w.WindowId(), id);
    EXPECT_EQ(QString::number(w.window()->windowHandle()->winId()), id);
}

TEST(DesktopWindow, RightClickOnTheTrayIconOpensTheTrayMenu) {
    RealWindow w;
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Eventually([&] { return !icon->geometry().isEmpty(); }));
    EXPECT_EQ(icon->contextMenu(), nullptr);  // the window procedure opens the menu itself

    QStringList entries;
    QTimer opened;
    QObject::connect(&opened, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* a : menu->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menu->close();
    });
    opened.start(50);
    const QPoint at = icon->geometry().center();
    RunX(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                     QStringLiteral("click"), QStringLiteral("3")});
    EXPECT_TRUE(Eventually([&] { return !entries.isEmpty(); }));
    EXPECT_EQ(entries.join(u'|').toStdString(), "显示窗口|取消置顶|与我联系|-|退出");
    EXPECT_TRUE(w.window()->isVisible());
}

TEST(DesktopWindow, AlwaysOnTopTogglesWithoutANewWindow) {
    RealWindow w;
    const platform::HWND hWnd = w.form1.Me.hWnd();
    ASSERT_TRUE(Eventually([&] { return Above(w); }));
    const QPoint where = w.window()->pos();

    EXPECT_EQ(w.toolkit.user32().SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 1);
    EXPECT_TRUE(Eventually([&] { return !Above(w); }, 3000)) << RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), w.WindowId()}).toStdString();
    EXPECT_EQ(w.toolkit.user32().SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 1);
    EXPECT_TRUE(Eventually([&] { return Above(w); }));
    EXPECT_EQ(w.window()->pos(), where);

    // Hidden and shown again: the same window, still on top.
    w.toolkit.user32().SendMessageA(hWnd, 2025, 1, platform::WM_LBUTTONUP);
    ASSERT_TRUE(Eventually([&] { return !Mapped(w); }));
    w.toolkit.user32().SendMessageA(hWnd, 2025, 1, platform::WM_LBUTTONUP);
    EXPECT_TRUE(Eventually([&] { return Mapped(w) && Above(w); }));
    EXPECT_EQ(static_cast<platform::HWND>(w.window()->windowHandle()->winId()), hWnd);
    EXPECT_EQ(w.toolkit.user32().SetWindowPos(0x7fff0000, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE), 0);
}

TEST(DesktopWindow, MinimisingRightAfterStartUpHidesItToTheTray) {
    RealWindow w;
    ASSERT_TRUE(Eventually([&] { return Mapped(w); }));
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), w.WindowId()});
    EXPECT_TRUE(Eventually([&] { return !w.window()->isVisible(); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);

    // The tray icon brings it back.
    w.toolkit.user32().SendMessageA(w.form1.Me.hWnd(), 2025, 1, platform::WM_LBUTTONUP);
    EXPECT_TRUE(Eventually([&] { return w.window()->isVisible() && Mapped(w); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
}

TEST(DesktopWindow, MaximisedLaysOutAtTheNewSizeAndComesBackFromTheTrayNormal) {
    RealWindow w;
    ASSERT_TRUE(Eventually([&] { return Mapped(w); }));
    const int normalWidth = w.window()->width();
    w.form1.Me.SetWindowState(platform::vbMaximized);
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMaximized);
    // The window manager gives the window the screen; the pass that follows fills it.
    ASSERT_TRUE(Eventually([&] { return w.window()->width() > normalWidth; }));
    QWidget* pane = w.widget(QStringLiteral("WebBrowser1"));
    EXPECT_TRUE(Eventually([&] {
        return std::abs(pane->width() - (w.window()->frameGeometry().width() - 7)) <= 1;  // Width - 100 twips
    })) << pane->width() << " in " << w.window()->frameGeometry().width();

    w.toolkit.user32().SendMessageA(w.form1.Me.hWnd(), 2025, 1, platform::WM_LBUTTONUP);
    ASSERT_TRUE(Eventually([&] { return !Mapped(w); }));
    w.toolkit.user32().SendMessageA(w.form1.Me.hWnd(), 2025, 1, platform::WM_LBUTTONUP);
    EXPECT_TRUE(Eventually([&] { return Mapped(w) && w.window()->width() == normalWidth; }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
    EXPECT_FALSE(w.window()->isMaximized());
}

TEST(DesktopWindow, TheCloseBoxUnloadsTheWindowAndRemovesTheTrayIcon) {
    RealWindow w;
    ASSERT_NE(TrayIcon(w), nullptr);
    ASSERT_TRUE(Eventually([&] { return Mapped(w) && w.window()->isActiveWindow(); }));
    // The window manager's close (Alt+F4 in icewm) sends the window its delete request.
    RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    EXPECT_TRUE(Eventually([&] { return w.form().Unloaded(); }));
    EXPECT_EQ(TrayIcon(w), nullptr);
    EXPECT_FALSE(w.window()->isVisible());
}

TEST(DesktopProgram, StartsOnTopAndEndsWhenItsWindowIsClosed) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tavrin");
    if (!QFile::exists(program)) GTEST_SKIP() << "the program is not built";
    QProcess tavrin;
    tavrin.start(program, {});
    ASSERT_TRUE(tavrin.waitForStarted());
    QString id;
    ASSERT_TRUE(Eventually([&] {
        id = RunX(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QStringLiteral("Tavrin  V1.2.52")})
                 .trimmed();
        return !id.isEmpty();
    }, 20000));
    EXPECT_TRUE(Eventually([&] {
        return RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")})
            .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    }));
    QTest::qWait(1000);
    SaveDesktop(QStringLiteral("desktop-program"));

    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    EXPECT_TRUE(tavrin.waitForFinished(15000));
    EXPECT_EQ(tavrin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tavrin.exitCode(), 0);
}

}  // namespace
}  // namespace tavrin::testing
