// Started where there is no display to open the window on, the program says so in one line,
// in Chinese and English, and ends with status 1, instead of Qt's abort with its advice to
// reinstall; so it does where only a Wayland compositor answers and Qt has no plugin for it. A
// platform that needs no display (offscreen) still starts.
#include <gtest/gtest.h>

#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/DisplayCheck.h"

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
        {"a WAYLAND_DISPLAY no compositor listens on",
         {"DISPLAY", "QT_QPA_PLATFORM"},
         {{"WAYLAND_DISPLAY", "wayland-9"}}},
        {"a Wayland session whose compositor is gone",
         {"DISPLAY", "QT_QPA_PLATFORM"},
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-9"}}},
        {"an absolute WAYLAND_DISPLAY nothing listens on",
         {"DISPLAY", "QT_QPA_PLATFORM"},
         {{"WAYLAND_DISPLAY", "/nonexistent/wayland-0"}}},
        {"wayland asked for, no compositor",
         {"DISPLAY"},
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-9"}}},
        {"the selection asked for, no compositor",
         {"DISPLAY", "QT_QPA_PLATFORM"},
         {{"WAYLAND_DISPLAY", "wayland-9"}},
         {"--selection"}},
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

// A Wayland-only session (a compositor answers, no X server) where Qt's Wayland plugin is not
// installed, as on a desktop without qt6-wayland.
TEST(RealNoDisplay, AWaylandOnlySessionWithoutQtsPluginSaysWhatToInstall) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    if (cli::WaylandPluginInstalled()) GTEST_SKIP() << "Qt's Wayland plugin is installed here";
    QTemporaryDir home;
    QLocalServer compositor;  // accepts the connection, as a compositor's socket does
    ASSERT_TRUE(compositor.listen(home.filePath(QStringLiteral("wayland-test"))));
    const struct {
        const char* name;
        QList<QPair<QString, QString>> set;
    } cases[] = {
        {"nothing chosen", {}},
        {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}}},
        {"wayland asked for", {{"QT_QPA_PLATFORM", "wayland"}}},
        {"wayland then xcb asked for", {{"QT_QPA_PLATFORM", "wayland;xcb"}}},
        {"the socket's absolute path", {{"WAYLAND_DISPLAY", home.filePath("wayland-test")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-test"));
        for (const auto& [name, value] : c.set) env.insert(name, value);
        QProcess tavrin;
        tavrin.setProcessEnvironment(env);
        tavrin.start(TavrinProgram());
        ASSERT_TRUE(tavrin.waitForFinished(20000));
        EXPECT_EQ(tavrin.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tavrin.exitCode(), 1);
        EXPECT_EQ(tavrin.readAllStandardError().toStdString(), cli::kNoWaylandPluginMessage);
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
