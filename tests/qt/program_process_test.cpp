// The real program on a bare display (no window manager, no notification area, no network): it
// runs, shows the built-in instructions, opens no other window, starts Chromium as its set-up
// decides, starts the desktop's browser in the user's environment, and ends cleanly when its
// window is closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "platform/qt/ChromiumSetup.h"
#include "support/FakeDesktopOpener.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// The blue of the instruction page's heading band.
constexpr QRgb kInstructionBlue = 0x2f5d8a;

int PixelsOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == colour;
    return n;
}

QImage Picture(const QString& windowId, const QString& file) {
    RunX(QStringLiteral("import"), {QStringLiteral("-window"), windowId, file});
    return QImage(file);
}

// Chromium's processes: the zygotes and the renderers they fork (which keep the zygote's
// command line).
QList<qint64> ChromiumProcesses(const ProgramRun& tavrin) {
    QList<qint64> out = tavrin.ProcessTree();
    out.removeAll(tavrin.Pid());
    return out;
}

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
        ASSERT_TRUE(home.isValid());
    }
    QTemporaryDir home;
};

TEST_F(ProgramProcess, RunsOnABareDisplayShowsTheInstructionsAndEndsWhenClosed) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    ProgramRun tavrin(home.path());
    ASSERT_TRUE(tavrin.Started());
    const QString id = tavrin.WaitForWindow();
    ASSERT_FALSE(id.isEmpty()) << tavrin.Output().toStdString();

    const QString shot = home.filePath(QStringLiteral("window.png"));
    EXPECT_TRUE(
        Eventually([&] { return PixelsOf(Picture(id, shot), kInstructionBlue) > 5000; }, 20000))
        << "the built-in instructions fill the main pane";
    if (const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR"); !dir.isEmpty())
        QImage(shot).save(dir + QStringLiteral("/program-bare-display.png"));
    EXPECT_EQ(tavrin.VisibleWindows(), QStringList{id}) << "no other window, no dialog";

    ASSERT_TRUE(RequestClose(id));
    EXPECT_TRUE(tavrin.WaitForCleanExit()) << tavrin.Output().toStdString();
}

// Without an X server (the offscreen platform, as a session without a display gives): the X11
// window-manager hints have no connection to go to, and must simply be left out.
TEST_F(ProgramProcess, RunsWithoutAnXConnection) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ProgramRun tavrin(home.path(), env);
    ASSERT_TRUE(tavrin.Started());
    // Past start-up once the panes' renderer is there; still running a while after that.
    EXPECT_TRUE(Eventually(
        [&] { return ChromiumProcesses(tavrin).size() >= 3 || !tavrin.Started(); }, 20000));
    Eventually([&] { return !tavrin.Started(); }, 3000);
    EXPECT_TRUE(tavrin.Started()) << tavrin.Output().toStdString();
}

TEST_F(ProgramProcess, StartsChromiumWithTheSandboxItsSetUpDecidesForTheUser) {
    // The test's own user, and where that is root, a user without privileges too.
    std::vector<unsigned> users{geteuid()};
    if (geteuid() == 0) users.push_back(65534);  // nobody
    const QString userFlags = QStringLiteral("--lang=zh-CN");
    QProcessEnvironment env;
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), userFlags);
    const QString flags =
        QString::fromStdString(platform::qt::ChromiumFlags(userFlags.toStdString()));

    for (unsigned user : users) {
        SCOPED_TRACE(user);
        QTemporaryDir userHome;
        QFile::setPermissions(userHome.path(), QFile::ReadOther | QFile::WriteOther |
                                                   QFile::ExeOther | QFile::ReadOwner |
                                                   QFile::WriteOwner | QFile::ExeOwner);
        ProgramRun tavrin(userHome.path(), env,
                          user == geteuid() ? std::nullopt : std::optional(user));
        ASSERT_FALSE(tavrin.WaitForWindow().isEmpty()) << tavrin.Output().toStdString();
        // Two zygotes, and a renderer once a page is shown.
        ASSERT_TRUE(Eventually([&] { return ChromiumProcesses(tavrin).size() >= 3; }, 20000));

        const bool sandboxOff = platform::qt::SandboxMustBeDisabled(user);
        for (qint64 pid : ChromiumProcesses(tavrin)) {
            SCOPED_TRACE(pid);
            const QProcessEnvironment chromium = EnvironmentOf(pid);
            EXPECT_EQ(chromium.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")).toStdString(),
                      flags.toStdString());
            EXPECT_EQ(chromium.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")), sandboxOff);
            EXPECT_EQ(CommandLine(pid).contains(QStringLiteral("--no-sandbox")), sandboxOff)
                << CommandLine(pid).join(u' ').toStdString();
        }
    }
}

// Started as a Wayland session with XWayland starts it, with a Chromium flag of the user's own:
// the window and Chromium's processes run on X with the window's settings for Qt and Chromium,
// and the browser 在浏览器中打开 starts gets none of them, only what the user started Tavrin with.
TEST_F(ProgramProcess, TheDesktopsBrowserStartsInTheUsersEnvironment) {
    LoopbackServer server;
    server.Serve("/page", "<title>page</title><body onload=\"fetch('/loaded')\">page</body>");
    FakeDesktopOpener desktop;
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-tavrin-test"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
               QStringLiteral("--enable-smooth-scrolling"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    ProgramRun tavrin(home.path(), env, std::nullopt,
                      {QStringLiteral("--mode"), QStringLiteral("2"), server.Url("/page")});
    const QString id = tavrin.WaitForWindow();
    ASSERT_FALSE(id.isEmpty()) << tavrin.Output().toStdString();
    ASSERT_TRUE(Eventually([&] { return server.Count("/loaded") == 1; }, 20000));

    // Right-clicks into the page and takes the menu's last entry, 在浏览器中打开, until the
    // browser was asked: the first click may come before the page's load has been reported.
    ASSERT_TRUE(Eventually(
        [&] {
            RunX(QStringLiteral("xdotool"),
                 {"mousemove", "--window", id, "300", "300", "click", "3"});
            if (!Eventually([&] { return tavrin.VisibleWindows().size() > 1; }, 3000)) return false;
            RunX(QStringLiteral("xdotool"), {"key", "Up", "Return"});
            return Eventually([&] { return !desktop.Opened().isEmpty(); }, 3000);
        },
        30000))
        << tavrin.Output().toStdString();
    EXPECT_EQ(desktop.Opened(), server.Url("/page"));

    EXPECT_EQ(EnvironmentChanges(tavrin.Environment(), desktop.Environment()), QStringList())
        << "what the browser got that the user did not give it";
    EXPECT_EQ(tavrin.VisibleWindows().size(), 1) << "the menu closed";

    // Chromium's own processes keep the window's settings.
    const std::string flags = platform::qt::ChromiumFlags("--enable-smooth-scrolling");
    for (qint64 pid : ChromiumProcesses(tavrin)) {
        SCOPED_TRACE(pid);
        const QProcessEnvironment chromium = EnvironmentOf(pid);
        EXPECT_EQ(chromium.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")).toStdString(),
                  flags);
        EXPECT_EQ(chromium.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("xcb"));
    }
}

}  // namespace
}  // namespace tavrin::testing
