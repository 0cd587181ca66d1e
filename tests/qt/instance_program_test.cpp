// One Tavrin per display, driven by later starts of the real program: a start with a word opens
// exactly what the key would, --toggle and a bare start hide and bring back the window,
// --selection and --clipboard look up what the desktop holds, bad use changes nothing, the
// socket shrugs off garbage, a dead instance's socket is taken over, and the same commands work
// on a private session bus. Every page request goes through a loopback proxy that records it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include "Form1/Form1Design.h"
#include "platform/qt/Twips.h"
#include "support/InstanceStarts.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"
#include "support/RunningInstance.h"
#include "support/StartRace.h"

namespace tavrin::testing {
namespace {

const QString kCounter = QStringLiteral("http://update.tavrin.example/gengxin/cishutongji.html");
const QString kGoogle =
    QStringLiteral("http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q=");
const QString kDreye = QStringLiteral("http://www.dreye.com.cn/ews/");

// Requests other than the counter page's, oldest first.
QStringList Sites(const LoopbackServer& proxy) {
    QStringList out;
    for (const QString& r : proxy.Requests())
        if (!r.startsWith(QStringLiteral("http://update.tavrin.example/")) &&
            !r.endsWith(QStringLiteral("/favicon.ico")))
            out << r;
    return out;
}

QStringList AllVisibleWindows() {
    QStringList all = SearchWindows({"--onlyvisible", "--name", ""});
    all.sort();
    return all;
}

QString FocusedWindow() {
    return RunX(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
}

// Clicks the middle of a control of the window, as laid out at start-up.
void ClickOnControl(const QString& window, const char* name) {
    for (const platform::ControlDesign& c : form1::Form1Design().controls) {
        if (c.name != name) continue;
        const QPoint at = platform::qt::ToPixels(c.rect).center();
        RunX(QStringLiteral("xdotool"), {"mousemove", "--window", window, QString::number(at.x()),
                                         QString::number(at.y()), "click", "1"});
    }
}

class InstanceProgram : public RunningInstance {
protected:
    void SetUp() override {
        RunningInstance::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Start-up asked for the counter page; from here on each key asks once more.
        ASSERT_TRUE(Eventually([&] { return proxy.Count(kCounter) >= 1; }, 20000));
    }

    void ExpectStart(const QStringList& arguments) {
        const StartResult r = env.Start(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), "");
    }
};

TEST_F(InstanceProgram, ASecondStartOpensTheKeysSiteInTheRunningWindowAndEnds) {
    const int counter = proxy.Count(kCounter);
    const QStringList windowsBefore = AllVisibleWindows();
    ExpectStart({"--mode", "3", "--site", "F2", "中文 a&b"});
    // As a click on "谷歌 F2" in search engines opens it.
    const QString google = kGoogle + QStringLiteral("%E4%B8%AD%E6%96%87%20a&b");
    EXPECT_TRUE(Eventually([&] { return proxy.Count(google) == 1; }))
        << Sites(proxy).join(u'\n').toStdString();
    EXPECT_TRUE(Eventually([&] { return proxy.Count(kCounter) >= counter + 1; }));
    EXPECT_EQ(Sites(proxy), QStringList{google});

    // No window came or went on the display; the program still has its one.
    EXPECT_EQ(AllVisibleWindows(), windowsBefore);
    EXPECT_EQ(first->VisibleWindows(), QStringList{window});

    // Words are joined by one space; Enter (the default) opens the mode's default site.
    ExpectStart({"--mode", "单词查询", "two", "words"});
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(kDreye + QStringLiteral("two%20words--01--.html")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();
}

TEST_F(InstanceProgram, ToggleHidesAndShowsTheWindow) {
    ExpectStart({"--toggle"});
    EXPECT_TRUE(Eventually([&] { return first->VisibleWindows().isEmpty(); }));
    ExpectStart({"--toggle"});
    EXPECT_TRUE(Eventually([&] { return first->VisibleWindows() == QStringList{window}; }));
}

TEST_F(InstanceProgram, ABareStartBringsTheHiddenWindowBackReadyForTyping) {
    ExpectStart({"--toggle"});
    ASSERT_TRUE(Eventually([&] { return first->VisibleWindows().isEmpty(); }));
    ExpectStart({});
    EXPECT_TRUE(Eventually([&] { return first->VisibleWindows() == QStringList{window}; }));
    EXPECT_TRUE(Eventually([&] { return FocusedWindow() == window; }))
        << FocusedWindow().toStdString();

    // The box has the focus with its text selected: typing replaces it, Enter looks it up.
    RunX(QStringLiteral("xdotool"), {"type", "--delay", "30", "zqx"});
    RunX(QStringLiteral("xdotool"), {"key", "Return"});
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(kDreye + QStringLiteral("zqx--01--.html")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();
}

TEST_F(InstanceProgram, SelectionAndClipboardAreLookedUp) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    clipboard->setText(QStringLiteral("selected\nwords"), QClipboard::Selection);
    clipboard->setText(QStringLiteral("copied 词"), QClipboard::Clipboard);

    ExpectStart({"--clipboard", "--mode", "3", "--site", "F2"});
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(kGoogle + QStringLiteral("copied%20%E8%AF%8D")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();
    ExpectStart({"--selection", "--mode", "3", "--site", "F2"});
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(kGoogle + QStringLiteral("selected%20words")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();

    // Nothing selected: the hidden window only comes back.
    clipboard->clear(QClipboard::Selection);
    ExpectStart({"--toggle"});
    ASSERT_TRUE(Eventually([&] { return first->VisibleWindows().isEmpty(); }));
    const qsizetype sites = Sites(proxy).size();
    ExpectStart({"--selection"});
    EXPECT_TRUE(Eventually([&] { return first->VisibleWindows() == QStringList{window}; }));
    EXPECT_EQ(Sites(proxy).size(), sites);
}

// A stray key typed into the mode list's field leaves the window with no mode. A lookup that
// names none is refused then, but the hidden window still comes back, ready for typing, for the
// user to see why; a key the mode has no site for is the caller's mistake and shows nothing.
TEST_F(InstanceProgram, ALookupWithoutAModeIsRefusedButTheWindowStillComesBack) {
    ClickOnControl(window, "Combo1");
    RunX(QStringLiteral("xdotool"), {"type", "x"});
    QGuiApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
    const QStringList starts[] = {{"word"}, {"--site", "F5", "word"}, {"--selection"}};
    for (const QStringList& arguments : starts) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        ExpectStart({"--toggle"});
        ASSERT_TRUE(Eventually([&] { return first->VisibleWindows().isEmpty(); }));
        const StartResult r = env.Start(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("窗口现在没有选中模式")) << r.err.toStdString();
        EXPECT_TRUE(Eventually([&] { return FocusedWindow() == window; }))
            << FocusedWindow().toStdString();
    }
    EXPECT_EQ(Sites(proxy), QStringList());

    // Into online translation, whose keys end at F9.
    ExpectStart({"--mode", "1", "--site", "F1", "x"});
    ExpectStart({"--toggle"});
    ASSERT_TRUE(Eventually([&] { return first->VisibleWindows().isEmpty(); }));
    EXPECT_EQ(env.Start({"--site", "F12", "x"}).exitCode, 2);
    QTest::qWait(500);
    EXPECT_TRUE(first->VisibleWindows().isEmpty());
}

TEST_F(InstanceProgram, BadUseEndsWithStatusTwoAndAMessageAndChangesNothing) {
    // Into online translation, whose keys end at F9.
    ExpectStart({"--mode", "1", "--site", "F1", "x"});
    ASSERT_TRUE(
        Eventually([&] { return proxy.Count(QStringLiteral("http://fy.iciba.com/")) == 1; }));
    // Its counter request may still be on its way; counted before the bad starts, not after.
    Eventually([&] { return proxy.Count(kCounter) >= 2; });

    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--bogus", "x"}, "未知选项 --bogus"},
        {{"--mode", "7", "x"}, "没有模式“7”"},
        {{"--mode", "2", "--site", "F3", "x"}, "模式 2（网页浏览）没有 F3 的网站"},
        {{"--site", "F13", "x"}, "没有按键“F13”"},
        // Checked by the running window, which is in online translation now.
        {{"--site", "F12", "x"}, "模式 1（在线翻译）没有 F12 的网站"},
    };
    const int counter = proxy.Count(kCounter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const StartResult r = env.Start(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // Still in online translation: F9 there opens 大耳朵.
    ExpectStart({"--site", "F9", "y"});
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(QStringLiteral("http://fanyi.bigear.cn/")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();
    EXPECT_EQ(Sites(proxy), (QStringList{"http://fy.iciba.com/", "http://fanyi.bigear.cn/"}));
    // The component may merge a reload into one still under way, so at most: the good start's.
    EXPECT_LE(proxy.Count(kCounter), counter + 1) << "a bad start asked for the counter page";
    EXPECT_EQ(first->VisibleWindows(), QStringList{window});
}

TEST_F(InstanceProgram, GarbageTruncatedOversizedAndSlowMessagesLeaveItWorking) {
    const auto frame = [](const QByteArray& payload) {
        const quint32 n = payload.size();
        const char length[] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                               static_cast<char>(n >> 8), static_cast<char>(n)};
        return QByteArray(length, 4) + payload;
    };
    const QByteArray hostile[] = {
        QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n"),  // not our framing: a huge length
        frame("Lword"),                                   // lookup without mode and key bytes
        frame(QByteArray("L\x03\x0dword", 7)),            // key F13
        frame(QByteArray("L\x03\x02\xff\xfe", 5)),        // not UTF-8
        frame("Z"),                                       // unknown command
        frame(QByteArray("L\x03\x02", 3) + QByteArray("truncated")).left(10),
        QByteArray("\x7f\xff\xff\xff") + QByteArray(1 << 20, 'a'),  // claims 2 GiB
        frame(QByteArray("L\x03\x02", 3) +
              QByteArray(256 * 1024 + 1, 'b')),  // one byte over the cap
    };
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (const QByteArray& bytes : hostile) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(env.SocketPath());
        ASSERT_TRUE(socket->waitForConnected(3000)) << env.SocketPath().toStdString();
        socket->write(bytes);
        socket->flush();
        peers.push_back(std::move(socket));  // some stay open, waiting for the rest
    }
    QTest::qWait(200);  // let the window read them all

    // Sent a byte at a time, a well-formed request still counts.
    QLocalSocket slow;
    slow.connectToServer(env.SocketPath());
    ASSERT_TRUE(slow.waitForConnected(3000));
    const QByteArray request = frame(QByteArray("L\x03\x02", 3) + QByteArray("slow"));
    for (char byte : request) {
        slow.write(&byte, 1);
        slow.flush();
        QTest::qWait(20);
    }
    EXPECT_TRUE(Eventually([&] { return proxy.Count(kGoogle + QStringLiteral("slow")) == 1; }))
        << Sites(proxy).join(u'\n').toStdString();
    ExpectStart({"--mode", "3", "--site", "F2", "next"});
    EXPECT_TRUE(Eventually([&] { return proxy.Count(kGoogle + QStringLiteral("next")) == 1; }));
    EXPECT_EQ(Sites(proxy), (QStringList{kGoogle + "slow", kGoogle + "next"}));
    EXPECT_TRUE(first->Started());
}

TEST_F(InstanceProgram, AfterTheInstanceIsKilledTheNextStartBecomesTheInstance) {
    ::kill(static_cast<pid_t>(first->Pid()), SIGKILL);
    ASSERT_TRUE(Eventually([&] { return !first->Started(); }));
    ASSERT_TRUE(QFile::exists(env.SocketPath())) << "the dead instance left its socket";

    ProgramRun next(env.Home(), env.Env());
    const QString id = next.WaitForWindow();
    ASSERT_FALSE(id.isEmpty()) << next.Output().toStdString();
    ExpectStart({"--toggle"});
    EXPECT_TRUE(Eventually([&] { return next.VisibleWindows().isEmpty(); }));
    ExpectStart({"--quit"});
    EXPECT_TRUE(next.WaitForCleanExit()) << next.Output().toStdString();
    EXPECT_FALSE(QFile::exists(env.SocketPath()));
}

// Two starts at the same moment, with no instance yet: one window, the other start ends with 0.
TEST(InstanceRace, TwoStartsAtOnceLeaveOneInstance) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    const InstanceEnvironment env;
    StartRace race(env.Home(), env.Env());
    ASSERT_TRUE(race.Settle());
    ProgramRun& survivor = race.Survivor();
    ProgramRun& ended = race.Loser();
    EXPECT_TRUE(ended.WaitForCleanExit()) << ended.Output().toStdString();
    EXPECT_FALSE(survivor.WaitForWindow().isEmpty());
    QTest::qWait(500);
    EXPECT_TRUE(survivor.Started());
    EXPECT_EQ(survivor.VisibleWindows().size(), 1);
}

// One window per X display, whether a start sees the compositor's WAYLAND_DISPLAY too (as in a
// Wayland session with XWayland) or not (a script or shortcut run with DISPLAY alone): both open
// their window on X, so the later start hands over to the first.
TEST(InstanceDisplay, StartsWithAndWithoutWaylandDisplayMeetOnTheXDisplay) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    using Variables = QList<QPair<QString, QString>>;
    const Variables wayland = {{"WAYLAND_DISPLAY", "wayland-test"}};
    const Variables waylandSession = {{"XDG_SESSION_TYPE", "wayland"},
                                      {"WAYLAND_DISPLAY", "wayland-test"}};
    const Variables xOnly = {{"WAYLAND_DISPLAY", ""}};
    const struct {
        const char* name;
        Variables first, later;
    } cases[] = {
        {"both set, then DISPLAY alone", wayland, xOnly},
        {"a Wayland session, then DISPLAY alone", waylandSession, xOnly},
        {"DISPLAY alone, then both set", xOnly, wayland},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InstanceEnvironment env;
        QLocalServer compositor;  // a socket that answers where WAYLAND_DISPLAY points
        ASSERT_TRUE(compositor.listen(env.Env().value("XDG_RUNTIME_DIR") + "/wayland-test"));
        const auto with = [&](const Variables& variables) {
            QProcessEnvironment e = env.Env();
            for (const auto& [name, value] : variables) e.insert(name, value);
            return e;
        };
        ProgramRun first(env.Home(), with(c.first));
        ASSERT_FALSE(first.WaitForWindow().isEmpty()) << first.Output().toStdString();

        ProgramRun later(env.Home(), with(c.later));
        EXPECT_TRUE(later.WaitForCleanExit()) << "handed over: " << later.Output().toStdString();
        EXPECT_EQ(later.VisibleWindows(), QStringList());
        EXPECT_EQ(first.VisibleWindows().size(), 1);

        ProgramRun quit(env.Home(), with(c.later), std::nullopt, {"--quit"});
        EXPECT_TRUE(quit.WaitForCleanExit());
        EXPECT_TRUE(first.WaitForCleanExit()) << first.Output().toStdString();
    }
}

// The same commands on a session bus of the test's own.
TEST(InstanceDBus, LookupShowToggleAndQuitOnThePrivateSessionBus) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    // The bus ends as dbus-run-session means it to, with its command: killed itself, it would
    // leave the daemon and the command running after the test.
    QProcess session;
    qint64 command = 0;
    const auto endBus = qScopeGuard([&] {
        if (command > 0) ::kill(static_cast<pid_t>(command), SIGTERM);
        session.waitForFinished(5000);
    });
    session.start(
        QStringLiteral("dbus-run-session"),
        {"--", "sh", "-c", "echo $$; echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec sleep 120"});
    ASSERT_TRUE(session.waitForStarted()) << "dbus-run-session is not installed";
    ASSERT_TRUE(Eventually([&] { return session.canReadLine(); }, 10000));
    command = QString::fromUtf8(session.readLine()).trimmed().toLongLong();
    ASSERT_TRUE(Eventually([&] { return session.canReadLine(); }, 10000));
    const QString bus = QString::fromUtf8(session.readLine()).trimmed();
    ASSERT_FALSE(bus.isEmpty());

    LoopbackServer proxy;
    InstanceEnvironment env(ProxyAddress(proxy));
    QProcessEnvironment withBus = env.Env();
    withBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
    ProgramRun tavrin(env.Home(), withBus);
    const QString id = tavrin.WaitForWindow();
    ASSERT_FALSE(id.isEmpty()) << tavrin.Output().toStdString();

    const auto call = [&](const QStringList& method, QByteArray* err = nullptr) {
        QProcess gdbus;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        gdbus.setProcessEnvironment(e);
        gdbus.start(QStringLiteral("gdbus"),
                    QStringList{"call", "--session", "--dest", "io.github.tavrin.Tavrin",
                                "--object-path", "/io/github/tavrin/Tavrin", "--method"} +
                        method);
        gdbus.waitForFinished(10000);
        if (err) *err = gdbus.readAllStandardError();
        return gdbus.exitStatus() == QProcess::NormalExit ? gdbus.exitCode() : -1;
    };
    // The name is on the bus once the window is up.
    ASSERT_TRUE(Eventually([&] { return call({"io.github.tavrin.Tavrin.Show"}) == 0; }, 10000));

    EXPECT_EQ(call({"io.github.tavrin.Tavrin.Lookup", "中文 a&b", "3", "F2"}), 0);
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(kGoogle + QStringLiteral("%E4%B8%AD%E6%96%87%20a&b")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();

    // Blanks and line breaks become single spaces, as typed into the box.
    EXPECT_EQ(call({"io.github.tavrin.Tavrin.Lookup", " two\n\twords ", "3", "F2"}), 0);
    EXPECT_TRUE(Eventually([&] {
        return proxy.Count(kGoogle + QStringLiteral("two%20words")) == 1;
    })) << Sites(proxy).join(u'\n').toStdString();
    // No text only shows the window, as an empty selection does.
    for (const char* blank : {"", " \n "}) {
        SCOPED_TRACE(::testing::PrintToString(blank));
        EXPECT_EQ(call({"io.github.tavrin.Tavrin.Toggle"}), 0);
        ASSERT_TRUE(Eventually([&] { return tavrin.VisibleWindows().isEmpty(); }));
        EXPECT_EQ(call({"io.github.tavrin.Tavrin.Lookup", blank, "0", ""}), 0);
        EXPECT_TRUE(Eventually([&] { return tavrin.VisibleWindows() == QStringList{id}; }));
    }

    QByteArray err;
    EXPECT_NE(call({"io.github.tavrin.Tavrin.Lookup", "x", "1", "F12"}, &err), 0);
    EXPECT_TRUE(err.contains("InvalidArgs")) << err.toStdString();
    EXPECT_NE(call({"io.github.tavrin.Tavrin.Lookup", "x", "9", ""}, &err), 0);
    EXPECT_NE(call({"io.github.tavrin.Tavrin.Lookup", " ", "1", "F12"}, &err), 0);
    EXPECT_TRUE(err.contains("InvalidArgs")) << err.toStdString();

    EXPECT_EQ(call({"io.github.tavrin.Tavrin.Toggle"}), 0);
    EXPECT_TRUE(Eventually([&] { return tavrin.VisibleWindows().isEmpty(); }));
    EXPECT_EQ(call({"io.github.tavrin.Tavrin.Quit"}), 0);
    EXPECT_TRUE(tavrin.WaitForCleanExit()) << tavrin.Output().toStdString();
    EXPECT_EQ(Sites(proxy), (QStringList{kGoogle + QStringLiteral("%E4%B8%AD%E6%96%87%20a&b"),
                                         kGoogle + QStringLiteral("two%20words")}));
}

}  // namespace
}  // namespace tavrin::testing
