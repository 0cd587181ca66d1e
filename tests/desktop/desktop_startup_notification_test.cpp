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
#include "support/RunningInstance.h"

namespace tavrin::testing {
namespace {

QProcessEnvironment Launched(const QString& startupId) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);
    return env;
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

// With Tavrin running, each start hands its request over and ends at once.
class HandedOver : public RunningInstance {
protected:
    // Starts tavrin as a launcher does, the ID ending in the server's time now; that time.
    std::uint32_t Launch(const QStringList& arguments, const QString& id, int exitCode = 0) {
        const std::uint32_t time = root.ServerTime();
        const StartResult r =
            env.Start(arguments, Launched(id + QStringLiteral("_TIME%1").arg(time)));
        EXPECT_EQ(r.exitCode, exitCode) << r.err.toStdString();
        return time;
    }

    bool Removed(const QString& message) {
        return Eventually([&] { return root.Startup().contains(message); });
    }

    bool ActivatedAt(std::uint32_t time) {
        for (const RootMessages::Activation& a : root.Activations())
            if (a.window == window.toUInt() && a.source == 1 && a.time == time) return true;
        return false;
    }

    RootMessages root;
};

// The running window ends the launch, whether the request shows the window, hides it, is refused
// or quits; it names the launch on itself, and a window it shows asks the window manager for the
// focus at the launcher's time.
TEST_F(HandedOver, TheRunningWindowEndsTheLaunch) {
    QGuiApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    enum class After { Shown, Hidden, Refused, Gone };
    const struct {
        const char* start;
        QStringList arguments;
        After after;
    } cases[] = {
        {"a bare start", {}, After::Shown},
        {"a lookup", {"--mode", "0", "hello"}, After::Shown},
        {"the selection", {"--selection"}, After::Shown},
        {"a toggle that hides the window", {"--toggle"}, After::Hidden},
        {"a bare start that brings it back", {}, After::Shown},
        {"a lookup in literature search", {"--mode", "4", "paper"}, After::Shown},
        // Refused by the window: literature search has no F12.
        {"a key the mode has no site for", {"--site", "F12", "x"}, After::Refused},
        {"quit", {"--quit"}, After::Gone},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const QString stem = QStringLiteral("launcher-%1").arg(++n);
        const std::uint32_t time = Launch(c.arguments, stem, c.after == After::Refused ? 2 : 0);
        const QString id = stem + QStringLiteral("_TIME%1").arg(time);
        EXPECT_TRUE(Removed(QStringLiteral("remove: ID=") + id))
            << root.Startup().join(u'\n').toStdString();
        if (c.after == After::Shown || c.after == After::Hidden) {
            EXPECT_EQ(StartupIdOf(window).toStdString(), id.toStdString());
        }
        // The activation is asked for before the launch ends, or once the window maps, which
        // the window manager does as soon as it gets to it.
        if (c.after == After::Shown) {
            EXPECT_TRUE(Eventually([&] { return ActivatedAt(time); }));
        } else {
            RoundTripToDisplay();
            EXPECT_FALSE(ActivatedAt(time));
        }
    }
    EXPECT_TRUE(first->WaitForCleanExit());
}

// The message that ends the launch quotes an ID with a space or a quote in it.
TEST_F(HandedOver, AnIdWithASpaceAndQuotesGoesQuoted) {
    const std::uint32_t time = Launch({}, QStringLiteral(R"(launcher "1" x)"));
    EXPECT_TRUE(Removed(QStringLiteral(R"(remove: ID="launcher \"1\" x_TIME%1")").arg(time)))
        << root.Startup().join(u'\n').toStdString();
    EXPECT_EQ(StartupIdOf(window), QStringLiteral(R"(launcher "1" x_TIME%1)").arg(time));
}

}  // namespace
}  // namespace tavrin::testing
