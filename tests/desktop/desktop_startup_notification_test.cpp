// A launcher that starts Tavrin from its desktop entry (StartupNotify=true) shows a busy cursor or
// a spinner until it hears "remove" for the startup ID it gave the start: however Tavrin is
// started from it, the window ends that launch once it is up.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include "support/InstanceStarts.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"
#include "support/RootMessages.h"

namespace tavrin::testing {
namespace {

QProcessEnvironment Launched(const QString& startupId) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);
    return env;
}

QString ProxyAddress(const LoopbackServer& proxy) {
    return QStringLiteral("127.0.0.1:%1").arg(proxy.Port());
}

// The desktop entry's own command and its two actions, with no Tavrin running yet. The actions'
// start reads the selection or the clipboard before it becomes the window program.
TEST(StartupNotification, AColdStartEndsItsLaunch) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("selected"), QClipboard::Selection);
    clipboard->setText(QStringLiteral("copied"), QClipboard::Clipboard);
    const struct {
        const char* entry;
        QStringList arguments;
    } cases[] = {
        {"Tavrin", {}},
        {"查询选中文字", {QStringLiteral("--selection")}},
        {"查询剪贴板", {QStringLiteral("--clipboard")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ++n;
        const QString id = QStringLiteral("launcher-cold-%1_TIME%2").arg(n).arg(1000 + n);
        RootMessages root;
        LoopbackServer proxy;
        const InstanceEnvironment env(ProxyAddress(proxy));
        QProcessEnvironment launched = env.Env();
        launched.insert(Launched(id));
        ProgramRun tavrin(env.Home(), launched, std::nullopt, c.arguments);
        ASSERT_FALSE(tavrin.WaitForWindow().isEmpty()) << tavrin.Output().toStdString();
        EXPECT_TRUE(Eventually([&] {
            return root.Startup().contains(QStringLiteral("remove: ID=") + id);
        })) << root.Startup().join(u'\n').toStdString();
    }
}

// The launch a window names on itself, as a window manager reads it.
QString StartupIdOf(const QString& window) {
    const QString out = RunX(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), window, QStringLiteral("_NET_STARTUP_ID")});
    // xprop quotes the string and escapes the quotes in it.
    const qsizetype open = out.indexOf(u'"');
    const qsizetype close = out.lastIndexOf(u'"');
    if (open < 0 || close <= open) return QString();
    return out.mid(open + 1, close - open - 1)
        .replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

// With Tavrin running, each start hands its request over and ends at once; the running window
// ends the launch, whether the request shows the window, hides it, is refused or quits.
TEST(StartupNotification, AStartHandedOverEndsItsLaunchInTheRunningWindow) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    LoopbackServer proxy;
    const InstanceEnvironment env(ProxyAddress(proxy));
    ProgramRun first(env.Home(), env.Env());
    const QString window = first.WaitForWindow();
    ASSERT_FALSE(window.isEmpty()) << first.Output().toStdString();
    QGuiApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    RootMessages root;
    const struct {
        const char* start;
        QStringList arguments;
        QString id;  // the launcher's, ended by the server's time now
        QString removes;
        int exitCode;
        bool named;  // the window names the launch on itself
    } cases[] = {
        {"a bare start", {}, "launcher-1", "launcher-1", 0, true},
        {"a lookup", {"--mode", "0", "hello"}, "launcher-2", "launcher-2", 0, true},
        {"the selection", {"--selection"}, "launcher-3", "launcher-3", 0, true},
        {"a toggle that hides the window", {"--toggle"}, "launcher-4", "launcher-4", 0, true},
        {"a bare start that brings it back", {}, "launcher-5", "launcher-5", 0, true},
        {"an ID with a space and quotes",
         {},
         R"(launcher "6" x)",
         R"("launcher \"6\" x")",
         0,
         true},
        {"a lookup in literature search",
         {"--mode", "4", "paper"},
         "launcher-7",
         "launcher-7",
         0,
         true},
        // Refused by the window: literature search has no F12.
        {"a key the mode has no site for",
         {"--site", "F12", "x"},
         "launcher-8",
         "launcher-8",
         2,
         false},
        {"quit", {"--quit"}, "launcher-9", "launcher-9", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const QString time = QStringLiteral("_TIME%1").arg(root.ServerTime());
        const QString id = c.id + time;
        // The time closes a quoted ID inside its quotes.
        const QString removes =
            c.removes.endsWith(u'"') ? c.removes.chopped(1) + time + u'"' : c.removes + time;
        const StartResult r = env.Start(c.arguments, Launched(id));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(Eventually([&] {
            return root.Startup().contains(QStringLiteral("remove: ID=") + removes);
        })) << root.Startup().join(u'\n').toStdString();
        if (c.named) {
            EXPECT_EQ(StartupIdOf(window).toStdString(), id.toStdString());
        }
    }
    EXPECT_TRUE(first.WaitForCleanExit());
}

}  // namespace
}  // namespace tavrin::testing
