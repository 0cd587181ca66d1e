// The real window under a window manager with a notification area (icewm): always on top, the
// tray icon, its clicks and its menu, a tray that comes up after the start, minimising to the
// tray or to the task bar, the user's resizing and what the screen shows at two sizes, closing.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/Win32.h"
#include "platform/qt/AppIcon.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

// Whether the tray's balloon is on the screen.
bool BalloonShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() &&
            QLatin1String(top->metaObject()->className()) == QLatin1String("QBalloonTip"))
            return true;
    return false;
}

using platform::HWND_NOTOPMOST;
using platform::HWND_TOPMOST;
using platform::SWP_NOMOVE;
using platform::SWP_NOSIZE;

bool Above(RealWindow& w) {
    return RunX(QStringLiteral("xprop"),
                {QStringLiteral("-id"), w.WindowId(), QStringLiteral("_NET_WM_STATE")})
        .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
}

bool Mapped(RealWindow& w) {
    return RunX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w.WindowId()})
        .contains(QStringLiteral("IsViewable"));
}

// The window manager's record of the window: "Normal", "Iconic" (minimised, still managed), or
// "" once the window is withdrawn (hidden).
QString WmState(RealWindow& w) {
    const QString out = RunX(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), w.WindowId(), QStringLiteral("WM_STATE")});
    const int at = out.indexOf(QStringLiteral("window state: "));
    return at < 0 ? QString() : out.mid(at + 14).section(u'\n', 0, 0).trimmed();
}

bool InNetWmState(RealWindow& w, const QString& state) {
    return RunX(QStringLiteral("xprop"),
                {QStringLiteral("-id"), w.WindowId(), QStringLiteral("_NET_WM_STATE")})
        .contains(state);
}

// The windows a task bar shows are the window manager's client list.
bool OnTaskBar(RealWindow& w) {
    const QString hex = QStringLiteral("0x%1").arg(w.WindowId().toULongLong(), 0, 16);
    const QString list = RunX(QStringLiteral("xprop"),
                              {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    for (const QString& id : list.section(u'#', 1).split(u','))
        if (id.trimmed() == hex) return true;
    return false;
}

QSystemTrayIcon* TrayIcon(RealWindow& w) {
    return w.toolkit.qtShell32().TrayIcon(w.form1.Me.hWnd(), 1);
}

void ClickOn(QPoint at) {
    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
          QStringLiteral("click"), QStringLiteral("1")});
}

void SaveDesktop(const QString& name) {
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        RunX(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                        dir + u'/' + name + QStringLiteral(".png")});
}

TEST(DesktopWindow, StartsAboveOtherWindowsWithItsTrayIconAndGreeting) {
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    RealWindow w;
    EXPECT_TRUE(Eventually([&] { return Above(w); }));
    // With the window manager's frame counted in Width from the first pass on, the client area
    // keeps its designed size, and the framed window stands in the middle of the screen.
    EXPECT_EQ(w.window()->size(), QSize(794, 539));
    EXPECT_TRUE(
        Eventually([&] { return w.window()->frameGeometry().size() != w.window()->size(); }));
    const QPoint centre = w.window()->screen()->availableGeometry().center();
    EXPECT_LE((w.window()->frameGeometry().center() - centre).manhattanLength(), 4)
        << w.window()->frameGeometry().x() << "," << w.window()->frameGeometry().y();
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    // Docked a moment after the start.
    EXPECT_TRUE(Eventually([&] { return icon->isVisible(); }));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("欢迎使用Tavrin"));
    EXPECT_FALSE(icon->icon().isNull());
    // Docked in the tray: the icon has a place on the screen.
    EXPECT_TRUE(Docked(icon));
    // The greeting balloon beside it.
    EXPECT_TRUE(Eventually(BalloonShown));
    SaveDesktop(QStringLiteral("desktop-startup"));
    // The record asks for 100 ms; the balloon stays long enough to be read. Staying is the point:
    // no event marks it, so the time a person takes to read it passes.
    QTest::qWait(2000);
    bool balloonShown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        balloonShown |= top->isVisible() && QLatin1String(top->metaObject()->className()) ==
                                                QLatin1String("QBalloonTip");
    EXPECT_TRUE(balloonShown);
}

// The icon docks and shows its balloon a moment after the window is up; an icon removed before
// then is never docked and shows no balloon.
TEST(DesktopWindow, AnIconRemovedBeforeItDocksLeavesNothingBehind) {
    RealWindow w;
    auto visibleTopLevels = [](const char* className, const QString& saying = QString()) {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() ||
                QLatin1String(top->metaObject()->className()) != QLatin1String(className))
                continue;
            bool says = saying.isEmpty();
            for (const QLabel* label : top->findChildren<QLabel*>())
                says |= label->text() == saying;
            count += says;
        }
        return count;
    };
    ASSERT_TRUE(Eventually([&] { return visibleTopLevels("QSystemTrayIconSys") == 1; }));

    platform::NOTIFYICONDATAW data;
    data.hWnd = w.form1.Me.hWnd();
    data.uID = 7;
    data.uFlags = platform::NIF_ICON | platform::NIF_TIP | platform::NIF_INFO;
    data.szTip = u"gone";
    data.szInfo = u"never seen";
    platform::Shell32& shell32 = w.toolkit.shell32();
    ASSERT_EQ(shell32.Shell_NotifyIconW(platform::NIM_ADD, &data), 1);
    ASSERT_NE(w.toolkit.qtShell32().TrayIcon(data.hWnd, 7), nullptr);
    EXPECT_EQ(shell32.Shell_NotifyIconW(platform::NIM_DELETE, &data), 1);
    QTest::qWait(platform::qt::kAppIconDelayMs + 500);
    EXPECT_EQ(w.toolkit.qtShell32().TrayIcon(data.hWnd, 7), nullptr);
    EXPECT_EQ(visibleTopLevels("QSystemTrayIconSys"), 1);
    EXPECT_EQ(visibleTopLevels("QBalloonTip", QStringLiteral("never seen")), 0);
}

// A desktop whose icon theme draws its own Tavrin icon: the window and the tray take it a moment
// after the start, in place of the built-in renderings.
TEST(DesktopWindow, TheIconThemesOwnIconTakesThePlaceOfTheBuiltInOne) {
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QString theme = themes.filePath(QStringLiteral("drawn"));
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/32x32/apps")));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=drawn\nDirectories=32x32/apps\n\n"
        "[32x32/apps]\nSize=32\nType=Fixed\n");
    index.close();
    QImage drawing(32, 32, QImage::Format_ARGB32);
    drawing.fill(Qt::red);
    ASSERT_TRUE(drawing.save(theme + QStringLiteral("/32x32/apps/tavrin.png")));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("drawn"));

    RealWindow w;
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(Eventually([&] { return icon->isVisible(); }));
    EXPECT_TRUE(Eventually([&] {
        return w.window()->windowIcon().name() == QStringLiteral("tavrin") &&
               icon->icon().name() == QStringLiteral("tavrin");
    }));
    EXPECT_EQ(icon->icon().pixmap(32).toImage().pixelColor(16, 16), QColor(Qt::red));
}

// The window manager (tests/xrun's icewm) stopped for a while: it answers nothing until resumed,
// at the latest when the test ends.
class WindowManagerStop {
public:
    WindowManagerStop()
        : pid_(static_cast<pid_t>(qEnvironmentVariableIntValue("TAVRIN_XRUN_WM_PID"))) {
        stopped_ = pid_ > 0 && kill(pid_, SIGSTOP) == 0;
    }
    ~WindowManagerStop() { Resume(); }
    bool Stopped() const { return stopped_; }
    void Resume() {
        if (std::exchange(stopped_, false)) kill(pid_, SIGCONT);
    }

private:
    pid_t pid_;
    bool stopped_ = false;
};

// The window manager stopped while the window is shown: its frame is not known to the first
// layout pass, which takes none and widens the client area to the minimum width. Once it answers,
// the window is laid out again from its designed client size with the real frame, and centred.
TEST(DesktopWindow, AFrameTheWindowManagerGivesLateLaysTheWindowOutAgain) {
    WindowManagerStop wm;
    ASSERT_TRUE(wm.Stopped());
    RealWindow w(false);
    w.form1.Show();
    EXPECT_EQ(w.window()->size(), QSize(802, 539));
    wm.Resume();
    EXPECT_TRUE(Eventually([&] {
        return w.window()->frameGeometry().size() != w.window()->size() &&
               w.window()->size() == QSize(794, 539);
    })) << w.window()->width()
        << "x" << w.window()->height();
    const QPoint centre = w.window()->screen()->availableGeometry().center();
    EXPECT_TRUE(Eventually([&] {
        return (w.window()->frameGeometry().center() - centre).manhattanLength() <= 4;
    })) << w.window()->frameGeometry().x()
        << "," << w.window()->frameGeometry().y();
}

// The window keeps the frame it read until the window manager changes it; a read made before the
// window manager answered must not stand in for its answer. Here it answers while the window's
// events wait unread, as they do during start-up: the first pass still takes the frame.
TEST(DesktopWindow, AFrameStatedBeforeTheFirstShowIsTakenThoughAWidthWasReadBeforeIt) {
    WindowManagerStop wm;
    ASSERT_TRUE(wm.Stopped());
    RealWindow w(false);
    // No frame yet: the outer width is the client's 794 pixels.
    EXPECT_EQ(w.form1.Me.Width(), 11910);
    wm.Resume();
    // Waited for from outside, without running the event loop.
    bool stated = false;
    for (int i = 0; i < 100 && !stated; ++i) {
        stated = RunX(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), w.WindowId(), QStringLiteral("_NET_FRAME_EXTENTS")})
                     .contains(u'=');
        if (!stated) QThread::msleep(50);
    }
    ASSERT_TRUE(stated);
    w.form1.Show();
    EXPECT_EQ(w.window()->size(), QSize(794, 539));
}

TEST(DesktopWindow, TrayIconClicksHideAndShowTheSameWindow) {
    RealWindow w;
    const QString id = w.WindowId();
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Docked(icon));
    ASSERT_TRUE(Eventually([&] { return Above(w) && Mapped(w); }));

    ClickOn(icon->geometry().center());
    EXPECT_TRUE(Eventually([&] { return !w.window()->isVisible() && !Mapped(w); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);
    EXPECT_EQ(w.module1.WindowShown, 0);

    WaitOutDoubleClickInterval();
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
    ASSERT_TRUE(Docked(icon));
    EXPECT_EQ(icon->contextMenu(), nullptr);  // the window procedure opens the menu itself

    QStringList entries;
    QTimer opened;
    QObject::connect(&opened, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menu->close();
    });
    opened.start(50);
    const QPoint at = icon->geometry().center();
    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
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

    EXPECT_EQ(
        w.toolkit.user32().SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE),
        1);
    EXPECT_TRUE(Eventually([&] { return !Above(w); }, 3000))
        << RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), w.WindowId()}).toStdString();
    EXPECT_EQ(
        w.toolkit.user32().SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE),
        1);
    EXPECT_TRUE(Eventually([&] { return Above(w); }));
    EXPECT_EQ(w.window()->pos(), where);

    // Hidden and shown again: the same window, still on top.
    w.toolkit.user32().SendMessageA(hWnd, 2025, 1, platform::WM_LBUTTONUP);
    ASSERT_TRUE(Eventually([&] { return !Mapped(w); }));
    w.toolkit.user32().SendMessageA(hWnd, 2025, 1, platform::WM_LBUTTONUP);
    EXPECT_TRUE(Eventually([&] { return Mapped(w) && Above(w); }));
    EXPECT_EQ(static_cast<platform::HWND>(w.window()->windowHandle()->winId()), hWnd);
    EXPECT_EQ(w.toolkit.user32().SetWindowPos(0x7fff0000, HWND_TOPMOST, 0, 0, 0, 0,
                                              SWP_NOMOVE | SWP_NOSIZE),
              0);
}

TEST(DesktopWindow, MinimisingRightAfterStartUpHidesItToTheTray) {
    RealWindow w;
    ASSERT_TRUE(Eventually([&] { return Mapped(w); }));
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), w.WindowId()});
    EXPECT_TRUE(Eventually([&] { return !w.window()->isVisible(); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);
    // Withdrawn: off the task bar, only the tray icon is left.
    EXPECT_TRUE(Eventually([&] { return !OnTaskBar(w); }));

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
        return std::abs(pane->width() - (w.window()->frameGeometry().width() - 7)) <=
               1;  // Width - 100 twips
    })) << pane->width()
        << " in " << w.window()->frameGeometry().width();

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

TEST(DesktopWindow, TheUsersResizeBelowTheMinimumIsRaisedToItFrameIncluded) {
    RealWindow w;
    ASSERT_TRUE(Eventually(
        [&] { return Mapped(w) && w.window()->frameGeometry().size() != w.window()->size(); }));
    // xdotool sets the client size; the window manager adds its frame.
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), w.WindowId(),
                                     QStringLiteral("600"), QStringLiteral("333")});
    // 12030 x 7300 twips outside: 802 x 486.7 px, the frame included.
    EXPECT_TRUE(Eventually([&] { return w.window()->frameGeometry().size() == QSize(802, 487); }))
        << w.window()->frameGeometry().width() << "x" << w.window()->frameGeometry().height();
    // It stays there: the window manager's last word on a size has no event of its own.
    QTest::qWait(300);
    EXPECT_EQ(w.window()->frameGeometry().size(), QSize(802, 487));
    EXPECT_EQ(w.form1.Me.Width(), 12030);
    EXPECT_EQ(w.form1.Me.Height(), 7300);
    QWidget* pane = w.widget(QStringLiteral("WebBrowser1"));
    EXPECT_EQ(pane->size(), QSize(795, 400));  // 11930 x 6005 twips
    EXPECT_EQ(w.button("Command1", 0)->geometry().bottomRight(), pane->geometry().bottomRight());
}

TEST(DesktopWindow, AfterARestoreThroughTheTrayMinimisingKeepsTheWindowOnTheTaskBar) {
    RealWindow w;
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Docked(icon));
    ASSERT_TRUE(Eventually([&] { return Mapped(w); }));
    const auto pause = [] { WaitOutDoubleClickInterval(); };
    ClickOn(icon->geometry().center());
    ASSERT_TRUE(Eventually([&] { return !Mapped(w); }));
    pause();
    ClickOn(icon->geometry().center());
    ASSERT_TRUE(Eventually([&] { return Mapped(w) && w.window()->isActiveWindow(); }));
    ASSERT_EQ(w.module1.WindowShown, 1);

    // The title bar's minimise: iconified, still managed and on the task bar, not withdrawn.
    EventRecord record(w.form1);
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), w.WindowId()});
    EXPECT_TRUE(Eventually([&] { return WmState(w) == QStringLiteral("Iconic"); }))
        << WmState(w).toStdString();
    EXPECT_TRUE(InNetWmState(w, QStringLiteral("_NET_WM_STATE_HIDDEN")));
    // The window's own pass over the minimise, where hiding to the tray would be decided, has run.
    EXPECT_TRUE(Eventually([&] { return record.Count("Resize") >= 1; }))
        << ::testing::PrintToString(record.Events());
    RoundTripToDisplay();
    EXPECT_EQ(WmState(w), QStringLiteral("Iconic"));
    EXPECT_TRUE(OnTaskBar(w));
    EXPECT_TRUE(w.window()->isVisible());
    SaveDesktop(QStringLiteral("desktop-minimised"));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);

    // A left click on the icon brings it back.
    pause();
    ClickOn(icon->geometry().center());
    EXPECT_TRUE(Eventually([&] { return Mapped(w) && WmState(w) == QStringLiteral("Normal"); }));
    EXPECT_FALSE(InNetWmState(w, QStringLiteral("_NET_WM_STATE_HIDDEN")));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
    EXPECT_TRUE(Eventually([&] { return w.window()->isActiveWindow(); }));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
}

// Opens the tray menu with a right click on the icon and chooses `entry` with the mouse, as a
// user does, or dismisses the menu with Escape when `entry` is empty; returns the entries the menu
// showed. The menu runs an event loop of its own, so the choice is made from a timer inside it.
QStringList ChooseFromTrayMenu(QSystemTrayIcon* icon, const QString& entry) {
    QStringList shown;
    bool chosen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || chosen) return;
        chosen = true;
        for (QAction* a : menu->actions())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        SaveDesktop(QStringLiteral("desktop-tray-menu"));
        if (entry.isEmpty()) {
            RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
            return;
        }
        for (QAction* a : menu->actions()) {
            if (a->text() != entry) continue;
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(a).center());
            RunX(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                  QStringLiteral("click"), QStringLiteral("1")});
        }
    });
    poll.start(50);
    const QPoint at = icon->geometry().center();
    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
          QStringLiteral("click"), QStringLiteral("3")});
    Eventually([&] { return chosen && QApplication::activePopupWidget() == nullptr; });
    return shown;
}

TEST(DesktopTrayMenu, OnTopEntriesFlipTheAboveStateAndContactDropsIt) {
    RealWindow w(false);
    RequestLog log(w.toolkit.profile());
    w.Start();
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Docked(icon));
    ASSERT_TRUE(Eventually([&] { return Above(w); }));
    const QString id = w.WindowId();
    const QString chat =
        QStringLiteral("http://wpa.qq.com/msgrd?v=1&uin=2513602861&site=qq&menu=yes");

    struct Step {
        QString entry;
        bool above;           // _NET_WM_STATE_ABOVE afterwards
        QString nextCaption;  // what the always-on-top entry offers afterwards
    };
    const Step steps[] = {
        {QStringLiteral("取消置顶"), false, QStringLiteral("窗口置顶")},
        {QStringLiteral("窗口置顶"), true, QStringLiteral("取消置顶")},
        {QStringLiteral("与我联系"), false, QStringLiteral("窗口置顶")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry.toStdString());
        const QStringList shown = ChooseFromTrayMenu(icon, step.entry);
        ASSERT_TRUE(shown.contains(step.entry)) << shown.join(u'|').toStdString();
        EXPECT_TRUE(Eventually([&] { return Above(w) == step.above; }, 3000));
        EXPECT_EQ(Q(w.form1.zhiding.Caption()), step.nextCaption);
        EXPECT_EQ(w.form1.OnTopState, step.above ? 1 : 0);
        // The same window all along: the z-order band changes, the window is not made anew.
        EXPECT_EQ(w.WindowId(), id);
        EXPECT_EQ(QString::number(w.window()->windowHandle()->winId()), id);
        EXPECT_TRUE(Mapped(w));
    }
    // The menu shows what the last command wrote; dismissing it chooses nothing.
    EXPECT_EQ(ChooseFromTrayMenu(icon, QString()).value(1), QStringLiteral("窗口置顶"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(Above(w));

    // The contact opened the chat link in the tiny pane.
    EXPECT_EQ(Q(w.form1.WebBrowser4.LocationURL()), chat);
    EXPECT_TRUE(log.WaitForRequest(chat)) << log.Urls().join(u'\n').toStdString();
}

// Whether a notification area runs on the display: the system tray's selection has an owner.
bool TrayOwned() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(c)) {
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (atom != nullptr) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owned;
}

// No window manager and no tray as the test begins: tests/xrun's icewm has ended, and what it
// left on the root window is cleared, as on a display nothing ever managed. Start() runs icewm
// anew, with its tray, as a user who starts the panel after the program; it ends with the test.
class WindowManagerLate {
public:
    WindowManagerLate() {
        const auto pid = static_cast<pid_t>(qEnvironmentVariableIntValue("TAVRIN_XRUN_WM_PID"));
        if (pid <= 0 || kill(pid, SIGTERM) != 0) return;
        gone_ = Eventually([] { return !TrayOwned(); });
        for (const char* left : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"})
            RunX(QStringLiteral("xprop"),
                 {QStringLiteral("-root"), QStringLiteral("-remove"), QLatin1String(left)});
    }
    ~WindowManagerLate() {
        icewm_.kill();
        icewm_.waitForFinished();
    }
    bool Gone() const { return gone_; }
    bool Start() {
        icewm_.start(QStringLiteral("icewm"), {});
        return Eventually([] { return TrayOwned(); });
    }

private:
    bool gone_ = false;
    QProcess icewm_;
};

// A tray that comes up after the start (no window manager yet, icewm a moment later) takes the
// icon the start could not add, with its greeting; from then on the tray works as if it had
// been there at the start: minimising hides the window to it, its left click brings the window
// back, its right click opens the tray menu.
TEST(DesktopLateTray, TheIconDocksWhenTheTrayComesUpAndTheTrayWorksFromThenOn) {
    WindowManagerLate wm;
    ASSERT_TRUE(wm.Gone());
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    RealWindow w;
    ASSERT_TRUE(Eventually([&] { return Mapped(w); }));
    EXPECT_FALSE(w.form1.TrayIconAdded);
    EXPECT_EQ(TrayIcon(w), nullptr);

    ASSERT_TRUE(wm.Start());
    EXPECT_TRUE(Eventually([&] { return w.form1.TrayIconAdded && TrayIcon(w) != nullptr; }));
    QSystemTrayIcon* icon = TrayIcon(w);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Docked(icon));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("欢迎使用Tavrin"));
    EXPECT_TRUE(Eventually(BalloonShown));
    SaveDesktop(QStringLiteral("desktop-late-tray"));

    // The window manager has taken the window on by now: it is on the task bar.
    ASSERT_TRUE(Eventually([&] { return OnTaskBar(w); }));
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), w.WindowId()});
    EXPECT_TRUE(Eventually([&] { return !w.window()->isVisible() && !OnTaskBar(w); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);

    ClickOn(icon->geometry().center());
    EXPECT_TRUE(Eventually([&] { return w.window()->isVisible() && Mapped(w); }));
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
    EXPECT_EQ(w.module1.WindowShown, 1);

    WaitOutDoubleClickInterval();
    EXPECT_EQ(ChooseFromTrayMenu(icon, QString()).join(u'|').toStdString(),
              "显示窗口|取消置顶|与我联系|-|退出");
}

// The frame of the window as the screen shows it, the window manager's frame included.
QImage GrabFramed(RealWindow& w) {
    const QRect frame = w.window()->frameGeometry();
    return w.window()
        ->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .toImage();
}

// The share of a region's pixels that belong to the contact button: its green, its black caption
// and the blends of the two at the caption's edges. Anything else lying over it (the counter
// pane, a page, a balloon) brings red or blue in.
double ButtonShare(const QImage& image, const QRect& region) {
    int own = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            own += c.red() == 0 && c.blue() == 0;
        }
    return static_cast<double>(own) / (region.width() * region.height());
}

void CloseBalloons() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (QLatin1String(top->metaObject()->className()) == QLatin1String("QBalloonTip"))
            top->hide();
}

TEST(DesktopWindow, TheContactButtonShowsUncoveredAtThePanesLowerRightCornerAtEverySize) {
    RealWindow w;
    ASSERT_TRUE(Eventually(
        [&] { return Mapped(w) && w.window()->frameGeometry().size() != w.window()->size(); }));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    // The greeting stands by the tray and may lie over the window's corner.
    CloseBalloons();
    const QSize frame = w.window()->frameGeometry().size() - w.window()->size();

    struct Size {
        const char* name;
        QSize outer;  // empty: as the window starts
    };
    const Size sizes[] = {{"desktop-designed", QSize()}, {"desktop-large", QSize(1200, 800)}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        if (!size.outer.isEmpty()) {
            // Moved first, so that the whole window stays on the screen.
            const QRect screen = w.window()->screen()->availableGeometry();
            RunX(QStringLiteral("xdotool"),
                 {QStringLiteral("windowmove"), w.WindowId(),
                  QString::number(screen.x() + (screen.width() - size.outer.width()) / 2),
                  QString::number(screen.y() + (screen.height() - size.outer.height()) / 2)});
            const QSize client = size.outer - frame;
            RunX(QStringLiteral("xdotool"),
                 {QStringLiteral("windowsize"), w.WindowId(), QString::number(client.width()),
                  QString::number(client.height())});
            ASSERT_TRUE(
                Eventually([&] { return w.window()->frameGeometry().size() == size.outer; }));
        }

        QWidget* pane = w.widget(QStringLiteral("WebBrowser1"));
        const QRect contact = w.button("Command1", 0)->geometry();
        EXPECT_EQ(contact.bottomRight(), pane->geometry().bottomRight());
        EXPECT_EQ(w.widget(QStringLiteral("WebBrowser2"))->geometry(), contact);

        // On the screen, the button's green: over most of its rectangle, and in the middle
        // around its caption's strokes. Anything lying over it (the counter pane below it, a
        // page) would show instead. The panes draw at the new size a moment after it.
        const QPoint offset =
            w.window()->mapToGlobal(QPoint(0, 0)) - w.window()->frameGeometry().topLeft();
        const QRect onShot = contact.translated(offset);
        const QRect middle(onShot.center() - QPoint(onShot.width() / 6, onShot.height() / 6),
                           QSize(onShot.width() / 3, onShot.height() / 3));
        QImage shot;
        Eventually(
            [&] {
                shot = GrabFramed(w);
                return ButtonShare(shot, onShot) > 0.6 && ButtonShare(shot, middle) > 0.95;
            },
            5000);
        EXPECT_GT(ButtonShare(shot, onShot), 0.6);  // the rest: its light edge
        EXPECT_GT(ButtonShare(shot, middle), 0.95);
        const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            shot.save(dir + u'/' + QLatin1String(size.name) + QStringLiteral(".png"));
    }
}

TEST(DesktopProgram, StartsOnTopAndEndsWhenItsWindowIsClosed) {
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tavrin");
    if (!QFile::exists(program)) GTEST_SKIP() << "the program is not built";
    QProcess tavrin;
    tavrin.start(program, {});
    ASSERT_TRUE(tavrin.waitForStarted());
    QString id;
    ASSERT_TRUE(Eventually(
        [&] {
            id = SearchWindows({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                QStringLiteral("Tavrin  V1.2.52")})
                     .value(0);
            return !id.isEmpty();
        },
        20000));
    EXPECT_TRUE(Eventually([&] {
        return RunX(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")})
            .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    }));
    // For the picture only: the pages' drawing has no marker outside the program.
    if (!qEnvironmentVariableIsEmpty("TAVRIN_SCREENSHOT_DIR")) QTest::qWait(1000);
    SaveDesktop(QStringLiteral("desktop-program"));

    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    EXPECT_TRUE(tavrin.waitForFinished(15000));
    EXPECT_EQ(tavrin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tavrin.exitCode(), 0);
}

}  // namespace
}  // namespace tavrin::testing
