// A window left on another virtual desktop (workspace) than the user's: icewm keeps it unmapped
// there and ignores a raise of it, so a later `tavrin`, plain or with a word, has to bring it
// over to the user's desktop, in front, on top as before, with the box taking what is typed.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "support/InstanceStarts.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

const QString kDreye = QStringLiteral("http://www.dreye.com.cn/ews/");

QString Xdotool(const QStringList& arguments) {
    return RunX(QStringLiteral("xdotool"), arguments).trimmed();
}

// A CARDINAL property as xprop prints it ("NAME(CARDINAL) = 2"); -1 when it is not set.
long long Cardinal(const QStringList& where, const QString& property) {
    const QString out = RunX(QStringLiteral("xprop"), where + QStringList{property});
    const qsizetype at = out.indexOf(QStringLiteral(" = "));
    bool ok = false;
    const long long value = at < 0 ? -1 : out.mid(at + 3).trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

long long CurrentDesktop() {
    return Cardinal({QStringLiteral("-root")}, QStringLiteral("_NET_CURRENT_DESKTOP"));
}

long long DesktopOf(const QString& window) {
    return Cardinal({QStringLiteral("-id"), window}, QStringLiteral("_NET_WM_DESKTOP"));
}

bool Viewable(const QString& window) {
    return RunX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
        .contains(QStringLiteral("IsViewable"));
}

// The window manager's record of the window: "Normal", "Iconic", or "" once it is withdrawn.
QString WmState(const QString& window) {
    const QString out = RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), window, "WM_STATE"});
    const qsizetype at = out.indexOf(QStringLiteral("window state: "));
    return at < 0 ? QString() : out.mid(at + 14).section(u'\n', 0, 0).trimmed();
}

bool Above(const QString& window) {
    return RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), window, "_NET_WM_STATE"})
        .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
}

TEST(DesktopInstanceWorkspace, LaterStartsBringTheWindowOverFromAnotherDesktop) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    LoopbackServer proxy;
    const InstanceEnvironment env(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
    ProgramRun first(env.Home(), env.Env());
    ASSERT_FALSE(first.WaitForWindow().isEmpty()) << first.Output().toStdString();
    // The main window by its caption: the docked tray icon is a window of the program too.
    const QString window =
        SearchWindows({"--onlyvisible", "--pid", QString::number(first.Pid()), "--name", "Tavrin"})
            .value(0);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(Eventually([&] { return CurrentDesktop() == 0 && DesktopOf(window) == 0; }))
        << "icewm keeps no desktops here";
    ASSERT_TRUE(Above(window));

    const auto start = [&](const QStringList& arguments) {
        const StartResult r = env.Start(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    };
    const auto sendTo = [&](const char* desktop) {
        return [&, desktop] { Xdotool({"set_desktop_for_window", window, desktop}); };
    };
    const struct {
        const char* name;
        std::function<void()> putAway;
        QStringList arguments;
        QString lookup;  // what the start itself opens, if anything
    } cases[] = {
        {"sent to desktop 1", sendTo("1"), {}, {}},
        {"sent to desktop 2, then a word",
         sendTo("2"),
         {"--mode", "0", "--site", "F5", "sent"},
         kDreye + QStringLiteral("sent--01--.html")},
        {"the user went to desktop 3",
         [&] {
             Xdotool({"set_desktop", "3"});
         },
         {},
         {}},
        // Shown once through the tray icon's toggle, minimising keeps it on the task bar.
        {"minimised to the task bar on desktop 1",
         [&] {
             start({"--toggle"});
             ASSERT_TRUE(Eventually([&] { return WmState(window).isEmpty(); }));
             // Two clicks of the icon as a user makes them, not one double click.
             WaitOutDoubleClickInterval();
             start({"--toggle"});
             ASSERT_TRUE(Eventually([&] {
                 return WmState(window) == "Normal" && Xdotool({"getwindowfocus"}) == window;
             }));
             Xdotool({"windowminimize", window});
             ASSERT_TRUE(Eventually([&] { return WmState(window) == "Iconic"; }));
             sendTo("1")();
         },
         {},
         {}},
    };
    int typed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.putAway();
        ASSERT_TRUE(Eventually([&] { return DesktopOf(window) != CurrentDesktop(); }));
        ASSERT_FALSE(Viewable(window));

        start(c.arguments);
        EXPECT_TRUE(Eventually([&] {
            return Viewable(window) && DesktopOf(window) == CurrentDesktop() &&
                   Xdotool({"getwindowfocus"}) == window;
        })) << "on desktop "
            << DesktopOf(window) << " of " << CurrentDesktop() << ", focus "
            << Xdotool({"getwindowfocus"}).toStdString();
        if (!c.lookup.isEmpty())
            EXPECT_TRUE(Eventually([&] { return proxy.Count(c.lookup) == 1; }))
                << proxy.Requests().join(u'\n').toStdString();
        EXPECT_TRUE(Above(window));

        // The box has the keyboard: what is typed now is looked up.
        const QString word = QStringLiteral("typed%1").arg(++typed);
        Xdotool({"type", "--delay", "30", word});
        Xdotool({"key", "Return"});
        EXPECT_TRUE(Eventually([&] { return proxy.Count(kDreye + word + "--01--.html") == 1; }))
            << proxy.Requests().join(u'\n').toStdString();
    }
    EXPECT_TRUE(first.Started());
}

}  // namespace
}  // namespace tavrin::testing
