// Size, state and the window procedure on the real window, on a display without a window
// manager: nested resize passes, the user's resizing, minimise read back, the tray callback
// toggling the window, and the tray menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "platform/qt/Twips.h"
#include "support/MenuEntries.h"
#include "support/RealWindow.h"
#include "tray/MainWindowProc.h"

namespace tavrin::testing {
namespace {

using platform::qt::ToPixels;

TEST(RealWindowSize, SettersRunOneNestedPassAndTheUsersResizeRunsTheLayout) {
    RealWindow w;
    EventRecord outer(w.form1);

    w.form1.Me.SetWidth(15000);
    EXPECT_EQ(outer.Count("Resize"), 1);  // raised inside the call
    RoundTripToDisplay();                 // Qt's own notice of the new size follows
    EXPECT_EQ(outer.Count("Resize"), 1);
    EXPECT_EQ(w.form1.Me.Width(), 15000);
    EXPECT_EQ(w.widget(QStringLiteral("WebBrowser1"))->width(), ToPixels(15000 - 100));

    // The user drags the window smaller than the minimum: the pass sets it back, and the pane
    // follows the height.
    outer.Clear();
    RunX(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), w.WindowId(),
                                     QStringLiteral("500"), QStringLiteral("300")});
    ASSERT_TRUE(Eventually([&] {
        return w.window()->width() == ToPixels(12030) && w.window()->height() == ToPixels(7300);
    })) << w.window()->width()
        << "x" << w.window()->height();
    RoundTripToDisplay();
    EXPECT_GE(outer.Count("Resize"), 1);
    EXPECT_EQ(w.widget(QStringLiteral("WebBrowser1"))->height(), ToPixels(7300 - 795 - 500));
    EXPECT_EQ(w.button("Command1", 0)->geometry().bottomRight(),
              w.widget(QStringLiteral("WebBrowser1"))->geometry().bottomRight());
}

TEST(RealWindowState, TrayCallbackHidesAndShowsTheWindowWithOneLayoutPassEach) {
    RealWindow w;
    EventRecord record(w.form1);
    const platform::HWND hWnd = w.form1.Me.hWnd();

    // No window manager iconifies here; the state still reads back as set.
    w.toolkit.user32().SendMessageA(hWnd, kTrayCallbackMessage, 1, platform::WM_LBUTTONUP);
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbMinimized);
    EXPECT_FALSE(w.window()->isVisible());
    EXPECT_EQ(record.Count("Resize"), 1);
    // A moment for the unmap's notices, shorter than Qt's delay before it deactivates a hidden
    // window: without a window manager, a window shown again after that is never activated, and
    // the restore below checks the activation. So no marker can be waited for here.
    QTest::qWait(200);
    EXPECT_EQ(record.Count("Resize"), 1);

    record.Clear();
    w.toolkit.user32().SendMessageA(hWnd, kTrayCallbackMessage, 1, platform::WM_LBUTTONUP);
    EXPECT_EQ(w.form1.Me.WindowState(), platform::vbNormal);
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_EQ(w.module1.WindowShown, 1);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"Resize", "Activate"}));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    EXPECT_TRUE(Eventually([&] { return w.window()->isActiveWindow(); }));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    EXPECT_EQ(w.text1()->selectedText(), w.text1()->text());
    // The same window all along.
    EXPECT_EQ(static_cast<platform::HWND>(w.window()->winId()), hWnd);
}

TEST(RealWindowState, WithoutANotificationAreaTheTrayCallsDoNothing) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    RealWindow w;
    EXPECT_EQ(w.toolkit.qtShell32().TrayIcon(w.form1.Me.hWnd(), 1), nullptr);
    EXPECT_EQ(w.toolkit.shell32().Shell_NotifyIconW(platform::NIM_ADD, &w.form1.TrayIconData), 0);
    EXPECT_EQ(w.toolkit.shell32().Shell_NotifyIconW(platform::NIM_DELETE, &w.form1.TrayIconData),
              0);
    EXPECT_TRUE(w.window()->isVisible());
}

// Runs `choose` on the popup menu once it is open.
void WhenMenuOpens(const std::function<void(QMenu*)>& choose) {
    QTimer::singleShot(0, [choose] {
        Eventually(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
            5000);
        choose(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    });
}

TEST(RealTrayMenu, OpensOnTheRightClickWithItsDefaultInBoldAndRunsTheChosenEntry) {
    RealWindow w;
    const platform::HWND hWnd = w.form1.Me.hWnd();
    ASSERT_TRUE(w.form().Topmost());

    QStringList shown;
    QString defaultEntry;
    WhenMenuOpens([&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        shown = Entries(menu);
        defaultEntry = menu->defaultAction() ? menu->defaultAction()->text() : QString();
        Choose(menu, QStringLiteral("取消置顶"));
    });
    w.toolkit.user32().SendMessageA(hWnd, kTrayCallbackMessage, 1, platform::WM_RBUTTONUP);
    EXPECT_EQ(shown.join(u'|').toStdString(), "显示窗口|取消置顶|与我联系|-|退出");
    // QMenu draws its default action in bold.
    EXPECT_EQ(defaultEntry, QStringLiteral("显示窗口"));
    EXPECT_EQ(w.form1.OnTopState, 0);
    EXPECT_FALSE(w.form().Topmost());

    // The caption the command wrote is what the menu shows next time; dismissing chooses nothing.
    WhenMenuOpens([&](QMenu* menu) {
        shown = Entries(menu);
        menu->close();
    });
    w.toolkit.user32().SendMessageA(hWnd, kTrayCallbackMessage, 1, platform::WM_RBUTTONUP);
    EXPECT_EQ(shown.value(1), QStringLiteral("窗口置顶"));
    EXPECT_EQ(w.form1.OnTopState, 0);
    EXPECT_TRUE(w.window()->isVisible());

    // Exit unloads the window.
    WhenMenuOpens([&](QMenu* menu) { Choose(menu, QStringLiteral("退出")); });
    w.toolkit.user32().SendMessageA(hWnd, kTrayCallbackMessage, 1, platform::WM_RBUTTONUP);
    EXPECT_TRUE(w.form().Unloaded());
    EXPECT_FALSE(w.window()->isVisible());
    EXPECT_FALSE(w.toolkit.user32().IsWindow(hWnd));
}

}  // namespace
}  // namespace tavrin::testing
