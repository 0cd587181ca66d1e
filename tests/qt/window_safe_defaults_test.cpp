// The main pane of the real window keeps its safe defaults for whatever address the user types
// (web browsing mode, Enter): an invalid certificate is rejected and never accepted, permission
// requests are denied, script dialogs get their default answers, and the new windows the user
// clicked for in the main pane open there; no dialog or second window ever appears.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "support/LoopbackServer.h"
#include "support/NewWindowPages.h"
#include "support/PageAsks.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"
#include "support/WindowWatch.h"

namespace tavrin::testing {
namespace {

// Types the address over the box's selected text and presses Enter, in web browsing mode.
void Open(RealWindow& w, const QString& address) {
    QTest::mouseClick(w.text1(), Qt::LeftButton);
    QTest::keyClicks(w.text1(), address);
    QTest::keyClick(w.text1(), Qt::Key_Return);
}

class WindowSafeDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
        w.form1.Combo1.SetListIndex(2);  // web browsing: Enter opens the typed address
    }

    RealWindow w;
    NewWindowWatch windows;
};

TEST_F(WindowSafeDefaults, InvalidCertificateIsRejectedWithoutADialog) {
    LoopbackServer server(LoopbackServer::Transport::SelfSignedTls);
    server.Serve("/secret", QByteArray("<title>secret</title>shown"));
    QSignalSpy finished(w.view("WebBrowser1"), &QWebEngineView::loadFinished);

    Open(w, server.Url("/secret"));
    ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(Q(w.form1.WebBrowser1.LocationURL()), server.Url("/secret"));
    EXPECT_GT(server.Handshakes(), 0) << "the pane did reach the server";
    EXPECT_TRUE(server.Requests().isEmpty()) << "no request went over the rejected connection";
    EXPECT_FALSE(finished.first().first().toBool());
    // What the pane shows in the end: the component's own error page.
    QString text;
    EXPECT_TRUE(Eventually([&] {
        return (text = PageText(w.view("WebBrowser1")->page()))
            .contains(QStringLiteral("ERR_CERT_AUTHORITY_INVALID"));
    })) << text.toStdString();
    EXPECT_NE(w.view("WebBrowser1")->title(), QStringLiteral("secret"));
    EXPECT_FALSE(text.contains(QStringLiteral("shown")));
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(WindowSafeDefaults, PagesGetDefaultAnswersAndDeniedPermissionsWithoutADialog) {
    LoopbackServer server;
    std::vector<PageAsk> cases = PermissionAsks();
    cases.push_back({"script dialogs",
                     "alert('a'); const ok = confirm('b'); const answer = prompt('c', 'd');"
                     " document.title = 'done ' + ok + ' ' + answer;",
                     "done false null"});
    cases.push_back({"full screen",
                     "onclick = () => document.documentElement.requestFullscreen()"
                     ".then(() => document.title = 'granted', e => document.title = e.name);",
                     "TypeError", true});
    for (const PageAsk& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/") + QString::fromLatin1(c.name).replace(u' ', u'-');
        server.Serve(path, "<title>asking</title><script>" + c.script + "</script>");
        QSignalSpy finished(w.view("WebBrowser1"), &QWebEngineView::loadFinished);
        Open(w, server.Url(path));
        ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
        if (c.needsGesture) {
            ASSERT_TRUE(ClickIntoPage(w.view("WebBrowser1"), QPoint(100, 100)));
        }
        EXPECT_TRUE(WaitForTitle(w.view("WebBrowser1"), c.title))
            << w.view("WebBrowser1")->title().toStdString();
    }
    EXPECT_FALSE(w.window()->isFullScreen());
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(WindowSafeDefaults, NewWindowsOpenInTheMainPane) {
    LoopbackServer server;
    ServeNewWindowPages(server);
    QWebEngineView* main = w.view("WebBrowser1");

    // Not by a page's own doing: only a window the user clicked for.
    Open(w, server.Url("/unasked"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("unasked")));
    QTest::qWait(1000);  // five rounds of its timer; no event marks a window not opened
    EXPECT_EQ(main->title(), QStringLiteral("unasked"));
    EXPECT_EQ(server.Count("/opened"), 0);

    Open(w, server.Url("/popup"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("popup")));
    ASSERT_TRUE(ClickToOpen(main));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("opened")));
    EXPECT_EQ(Q(w.form1.WebBrowser1.LocationURL()), server.Url("/opened"));

    Open(w, server.Url("/links"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("links")));
    ASSERT_TRUE(ClickToOpen(main));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("linked")));

    EXPECT_EQ(server.Count("/opened"), 1);
    EXPECT_EQ(server.Count("/linked"), 1);
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

}  // namespace
}  // namespace tavrin::testing
