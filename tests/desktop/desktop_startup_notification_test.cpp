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

}  // namespace
}  // namespace tavrin::testing
