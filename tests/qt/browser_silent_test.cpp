// A silent pane opens no dialog of the component's own: script dialogs, permission prompts,
// logins and file pickers get their safe default answer, and certificate errors are rejected
// whatever Silent says.
#include <gtest/gtest.h>

#include <optional>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"
#include "support/PageAsks.h"

namespace tavrin::testing {
namespace {

// One silent pane in an active window, and a watch for any window that opens after it.
class BrowserSilent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.ShowActive());
        dialogs.emplace();
    }

    PaneHost host;
    platform::qt::QtWebBrowser& pane = host.AddPane("WebBrowser1");
    std::optional<NewWindowWatch> dialogs;
};

TEST_F(BrowserSilent, ScriptDialogsGetTheirDefaultAnswersWithoutADialog) {
    LoopbackServer server;
    server.Serve("/dialogs", QByteArray(R"(<script>
        alert("a");
        const ok = confirm("b");
        const answer = prompt("c", "d");
        document.title = "done " + ok + " " + answer;
    </script>)"));

    pane.Navigate(U(server.Url("/dialogs")));
    EXPECT_TRUE(WaitForTitle(pane, "done false null")) << pane.view()->title().toStdString();
    EXPECT_EQ(dialogs->Appeared(), 0);
}

TEST_F(BrowserSilent, PermissionRequestsAreDenied) {
    LoopbackServer server;
    for (const PageAsk& c : PermissionAsks()) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/") + QString::fromLatin1(c.name).replace(' ', '-');
        server.Serve(path, "<title>asking</title><script>" + c.script + "</script>");
        QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
        pane.Navigate(U(server.Url(path)));
        ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
        if (c.needsGesture) {
            ASSERT_TRUE(ClickIntoPage(pane));
        }
        EXPECT_TRUE(WaitForTitle(pane, c.title)) << pane.view()->title().toStdString();
    }
    EXPECT_EQ(dialogs->Appeared(), 0);
}

TEST_F(BrowserSilent, CertificateErrorsAreRejectedEvenWhenNotSilent) {
    LoopbackServer server(LoopbackServer::Transport::SelfSignedTls);
    server.Serve("/secret", QByteArray("<title>secret</title>shown"));

    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent" : "not silent");
        pane.SetSilent(silent);
        const int handshakes = server.Handshakes();
        QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
        pane.Navigate(U(server.Url("/secret")));
        ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
        EXPECT_GT(server.Handshakes(), handshakes) << "the pane did reach the server";
        EXPECT_FALSE(finished.first().first().toBool());
        EXPECT_TRUE(server.Requests().isEmpty()) << "no request went over the rejected connection";
        EXPECT_NE(pane.view()->title(), "secret");
        EXPECT_FALSE(PageText(pane.view()->page()).contains("shown"));
    }
    EXPECT_EQ(dialogs->Appeared(), 0);
}

TEST_F(BrowserSilent, LoginsAndFilePickersAreCancelled) {
    LoopbackServer server;
    server.Serve("/login", {.status = 401,
                            .body = "<title>login needed</title>no entry<img src=/shown>",
                            .headers = {{"WWW-Authenticate", "Basic realm=\"tavrin\""}}});
    // The file field fills the whole page, so a click anywhere opens its picker.
    server.Serve("/upload", QByteArray(R"(<title>upload</title>
        <style>html, body, input { margin: 0; width: 100%; height: 100%; }</style>
        <input type="file" onclick="document.title = 'clicked'"
               onchange="document.title = 'chosen ' + this.files.length">)"));

    pane.Navigate(U(server.Url("/login")));
    EXPECT_TRUE(WaitForTitle(pane, "login needed"));
    // A second try would come before the answer's page shows, and so before its image.
    EXPECT_TRUE(Eventually([&] { return server.Count("/shown") == 1; }));
    EXPECT_EQ(server.Count("/login"), 1) << "cancelled: no second try with made-up credentials";

    pane.Navigate(U(server.Url("/upload")));
    ASSERT_TRUE(WaitForTitle(pane, "upload"));
    ASSERT_TRUE(ClickIntoPage(pane, QPoint(200, 200)));
    EXPECT_TRUE(WaitForTitle(pane, "clicked")) << "the click reached the file field";
    // The picker answered with nothing shows in the page neither as a change nor as a cancel:
    // no event marks it, so a dialog is given the time it would take to show.
    QTest::qWait(500);
    EXPECT_EQ(dialogs->Appeared(), 0);
    EXPECT_EQ(pane.view()->title(), "clicked") << "nothing was chosen";
}

TEST_F(BrowserSilent, NavigateLeavesAPageThatAsksToStay) {
    LoopbackServer server;
    server.Serve("/stay", QByteArray(R"(<title>stay</title><body style="height: 100%">
        <script>addEventListener("beforeunload", e => { e.preventDefault(); e.returnValue = "stay"; });</script>
        <input style="width: 100%; height: 200px"></body>)"));
    server.Serve("/next", QByteArray("<title>next</title>"));

    pane.Navigate(U(server.Url("/stay")));
    ASSERT_TRUE(WaitForTitle(pane, "stay"));
    // The component asks before leaving only a page the user has interacted with.
    ASSERT_TRUE(ClickIntoPage(pane));
    QTest::keyClicks(pane.view()->focusProxy(), "typed");
    ASSERT_TRUE(Eventually([&] {
        return ScriptResult(pane.view()->page(), "document.querySelector('input').value") ==
               "typed";
    }));

    pane.Navigate(U(server.Url("/next")));
    EXPECT_TRUE(WaitForTitle(pane, "next"));
    EXPECT_EQ(dialogs->Appeared(), 0);
}

}  // namespace
}  // namespace tavrin::testing
