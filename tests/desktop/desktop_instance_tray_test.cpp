// One Tavrin per display, seen in a real tray: later starts of the program, and two starts at
// the same moment, leave exactly one icon docked in icewm's tray.
#include <gtest/gtest.h>

#include <QStringList>

#include "support/InstanceStarts.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"
#include "support/RunningInstance.h"
#include "support/StartRace.h"

namespace tavrin::testing {
namespace {

// How deep a line of `xwininfo -tree` sits: its leading spaces.
qsizetype Depth(const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == u' ') ++n;
    return n;
}

// Icons docked in icewm's tray: icewm puts each client's icon window into a "YXTrayEmbedder" of
// its own. Counted by the icon window's class, "tavrin" for Tavrin's; an empty class counts all.
// Only the embedders' own children are icons: an icon window may have windows of its own (Qt's
// user-time window, once the program has had input).
int DockedIcons(const QString& windowClass = QString()) {
    const QStringList lines = RunXWalk(QStringLiteral("xwininfo"), {"-root", "-tree"}).split(u'\n');
    const QString classMark = QStringLiteral("(\"%1\"").arg(windowClass);
    int icons = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(QStringLiteral("\"YXTrayEmbedder\""))) continue;
        const qsizetype depth = Depth(lines[i]);
        qsizetype childDepth = -1;
        for (qsizetype j = i + 1; j < lines.size() && Depth(lines[j]) > depth; ++j) {
            if (!lines[j].trimmed().startsWith(QStringLiteral("0x"))) continue;
            if (childDepth < 0) childDepth = Depth(lines[j]);
            if (Depth(lines[j]) != childDepth) continue;
            if (windowClass.isEmpty() || lines[j].contains(classMark)) ++icons;
        }
    }
    return icons;
}

TEST(DesktopInstanceTray, LaterStartsAddNoTrayIcon) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    ASSERT_EQ(DockedIcons(), 0) << "the tray is not empty before the test";
    LoopbackServer proxy;
    const InstanceEnvironment env(ProxyAddress(proxy));
    ProgramRun first(env.Home(), env.Env());
    const QString window = first.WaitForWindow();
    ASSERT_FALSE(window.isEmpty()) << first.Output().toStdString();
    ASSERT_TRUE(Eventually([] { return DockedIcons(QStringLiteral("tavrin")) == 1; }))
        << DockedIcons();

    // A lookup, a bare start and a toggle there and back: each handed to the running window.
    const QStringList starts[] = {
        {"--mode", "3", "--site", "F2", "tray"}, {}, {"--toggle"}, {"--toggle"}};
    for (const QStringList& arguments : starts) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const StartResult r = env.Start(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // The window has carried the lookup out, so the hand-overs are all behind us.
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(QStringLiteral(
                   "http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q=tray")) == 1;
    })) << proxy.Requests().join(u'\n').toStdString();
    // Shown again after the second toggle (the docked icon is a visible window of the program too).
    EXPECT_TRUE(Eventually([&] { return first.VisibleWindows().contains(window); }));
    EXPECT_EQ(DockedIcons(QStringLiteral("tavrin")), 1);
    EXPECT_EQ(DockedIcons(), 1);
    EXPECT_TRUE(first.Started());
}

// With no instance yet, two starts at the same moment race for the socket; the loser ends before
// it builds a window or a tray icon.
TEST(DesktopInstanceTray, TwoStartsAtOnceDockOneIcon) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    ASSERT_EQ(DockedIcons(), 0) << "the tray is not empty before the test";
    LoopbackServer proxy;
    const InstanceEnvironment env(ProxyAddress(proxy));
    StartRace race(env.Home(), env.Env());
    ASSERT_TRUE(race.Settle());
    ProgramRun& survivor = race.Survivor();
    ProgramRun& ended = race.Loser();
    EXPECT_TRUE(ended.WaitForCleanExit()) << ended.Output().toStdString();
    ASSERT_FALSE(survivor.WaitForWindow().isEmpty()) << survivor.Output().toStdString();
    EXPECT_TRUE(Eventually([] { return DockedIcons(QStringLiteral("tavrin")) == 1; }))
        << DockedIcons();
    EXPECT_EQ(DockedIcons(), 1);
    EXPECT_TRUE(survivor.Started());
}

}  // namespace
}  // namespace tavrin::testing
