// Started where there is no display to open the window on, the program says so in one line,
// in Chinese and English, and ends with status 1, instead of Qt's abort with its advice to
// reinstall. A platform that needs no display (offscreen) still starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

constexpr char kMessage[] =
    "tavrin: 找不到可以显示窗口的图形桌面（DISPLAY 或 WAYLAND_DISPLAY 未设置或无法连接）/ "
    "no display to open the window on (DISPLAY or WAYLAND_DISPLAY unset or unreachable)\n";

TEST(RealNoDisplay, SaysSoInOneLineAndEndsWithStatusOne) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    QTemporaryDir home;
    struct Case {
        const char* name;
        QStringList unset;
        QList<QPair<QString, QString>> set;
        QStringList arguments = {};
    };
    const Case cases[] = {
        {"no DISPLAY", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}},
        {"an empty DISPLAY", {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {{"DISPLAY", ""}}},
        {"a DISPLAY no server listens on",
         {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
         {{"DISPLAY", ":4093"}}},
        {"xcb asked for, no DISPLAY",
         {"DISPLAY"},
         {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-9"}}},
        {"wayland then xcb asked for, neither there",
         {"DISPLAY", "WAYLAND_DISPLAY"},
         {{"QT_QPA_PLATFORM", "wayland;xcb"}}},
        {"the selection asked for, no DISPLAY",
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
         {},
         {"--selection"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // A socket folder of its own: no other test's Tavrin to hand the start to.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        for (const QString& name : c.unset) env.remove(name);
        for (const auto& [name, value] : c.set) env.insert(name, value);
        QProcess tavrin;
        tavrin.setProcessEnvironment(env);
        tavrin.start(TavrinProgram(), c.arguments);
        ASSERT_TRUE(tavrin.waitForFinished(20000));
        EXPECT_EQ(tavrin.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tavrin.exitCode(), 1);
        EXPECT_EQ(tavrin.readAllStandardError().toStdString(), kMessage);
        EXPECT_EQ(tavrin.readAllStandardOutput().toStdString(), "");
    }
}

// The same environment but with the offscreen platform: past the check, the program runs.
TEST(RealNoDisplay, TheOffscreenPlatformNeedsNone) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    QTemporaryDir home;
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DISPLAY"), QString());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    ProgramRun tavrin(home.path(), env);
    ASSERT_TRUE(tavrin.Started());
    EXPECT_FALSE(Eventually([&] { return !tavrin.Started(); }, 3000))
        << tavrin.Output().toStdString();
    EXPECT_FALSE(tavrin.Output().contains("no display"));
}

}  // namespace
}  // namespace tavrin::testing
