// GotFocus is raised once each time the pane gains the keyboard focus within its window: by a
// click into the page, or by a page that focuses a field of its own, once for each load.
#include <gtest/gtest.h>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"

namespace tavrin::testing {
namespace {

// The host window and a server for its pages; `gains` counts the focus gains of a pane added
// by CountedPane.
class BrowserFocus : public ::testing::Test {
protected:
    platform::qt::QtWebBrowser& CountedPane(const std::string& name = "WebBrowser1") {
        auto& pane = host.AddPane(name);
        pane.events.GotFocus = [this] { ++gains; };
        return pane;
    }

    PaneHost host;
    LoopbackServer server;
    int gains = 0;
};

bool PaneHasFocus(platform::qt::QtWebBrowser& pane) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == pane.view() || pane.view()->isAncestorOf(focus));
}

TEST_F(BrowserFocus, ClickIntoThePageRaisesGotFocusOncePerGain) {
    auto& pane = CountedPane();
    ASSERT_TRUE(host.ShowActive());
    server.Serve("/page", QByteArray("<title>page</title><body style='height: 100%'>text</body>"
                                     "<script>var clicks = 0; onclick = () => ++clicks;</script>"));
    host.other->setFocus();
    pane.Navigate(U(server.Url("/page")));
    ASSERT_TRUE(WaitForTitle(pane, "page"));
    EXPECT_EQ(gains, 0) << "a page without a field of its own leaves the focus where it is";

    ASSERT_TRUE(ClickIntoPage(pane));
    EXPECT_TRUE(PaneHasFocus(pane));
    EXPECT_EQ(gains, 1);

    const int clicks = ScriptResult(pane.view()->page(), "clicks").toInt();
    QTest::mouseClick(pane.view()->focusProxy(), Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_TRUE(Eventually([&] {
        return ScriptResult(pane.view()->page(), "clicks").toInt() == clicks + 1;
    })) << "the page saw the click";
    EXPECT_EQ(gains, 1) << "no new gain while the pane keeps the focus";

    // Another window taking over and handing back is no gain within this window.
    QWidget elsewhere;
    elsewhere.setGeometry(850, 0, 200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    host.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window.get()));
    EXPECT_TRUE(PaneHasFocus(pane));
    EXPECT_EQ(gains, 1);

    host.other->setFocus();
    QTest::mouseClick(pane.view()->focusProxy(), Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_TRUE(Eventually([&] { return gains == 2; }, 3000)) << "gained again after losing it";
}

TEST_F(BrowserFocus, HandlerThatMovesTheFocusAwayStillCountsEachClickOnce) {
    auto& pane = host.AddPane("WebBrowser1");
    pane.events.GotFocus = [&] {
        ++gains;
        host.other->setFocus();  // what the window's hand-back to the input box does
    };
    ASSERT_TRUE(host.ShowActive());
    server.Serve("/page", QByteArray("<title>page</title><body style='height: 100%'>text</body>"));
    pane.Navigate(U(server.Url("/page")));
    ASSERT_TRUE(WaitForTitle(pane, "page"));

    ASSERT_TRUE(ClickIntoPage(pane));
    EXPECT_EQ(QApplication::focusWidget(), host.other);
    EXPECT_GE(gains, 1);
    const int afterFirst = gains;
    QTest::mouseClick(pane.view()->focusProxy(), Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_TRUE(Eventually([&] { return gains == afterFirst + 1; }, 3000))
        << "each click is a new gain";
    EXPECT_EQ(QApplication::focusWidget(), host.other);
}

TEST_F(BrowserFocus, PageThatFocusesAFieldTakesTheFocusOnce) {
    auto& pane = CountedPane();
    ASSERT_TRUE(host.ShowActive());
    server.Serve("/autofocus", QByteArray("<title>autofocus</title><input autofocus>"));
    server.Serve("/script",
                 QByteArray("<title>script</title><input id=f><script>f.focus()</script>"));
    server.Serve("/plain", QByteArray("<title>plain</title><input>"));

    struct Case {
        const char* path;
        bool takesFocus;
    };
    const Case cases[] = {{"/autofocus", true}, {"/script", true}, {"/plain", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        host.other->setFocus();
        const int before = gains;
        QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
        pane.Navigate(U(server.Url(c.path)));
        ASSERT_TRUE(WaitForTitle(pane, QString::fromLatin1(c.path).mid(1)));
        if (c.takesFocus) {
            EXPECT_TRUE(Eventually([&] { return gains == before + 1; }, 5000));
            EXPECT_TRUE(PaneHasFocus(pane));
        } else {
            // The pane asks the page about its focus when the load ends; a script of ours run
            // after that is answered after it.
            ASSERT_TRUE(Eventually(
                [&] { return !finished.isEmpty() && !pane.view()->page()->isLoading(); }));
            EXPECT_EQ(
                ScriptResult(pane.view()->page(), "document.activeElement.tagName").toString(),
                "BODY");
            EXPECT_EQ(gains, before);
            EXPECT_EQ(QApplication::focusWidget(), host.other);
        }
    }

    // Reloading while the pane already holds the focus is no new gain. The page focuses its field
    // from a script, before its load ends (a cached autofocus page may end its load before the
    // component applies the autofocus, and then never takes the focus). The reload's own focus
    // check has run once its page text is read back.
    pane.Navigate(U(server.Url("/script")));
    ASSERT_TRUE(Eventually([&] { return PaneHasFocus(pane); }, 5000));
    const int held = gains;
    QSignalSpy reloaded(pane.view(), &QWebEngineView::loadFinished);
    pane.Refresh();
    ASSERT_TRUE(Eventually([&] { return !reloaded.isEmpty(); }, 5000));
    EXPECT_EQ(
        ScriptResult(pane.view()->page(), QStringLiteral("document.activeElement.id")).toString(),
        QStringLiteral("f"));
    EXPECT_EQ(gains, held);
    EXPECT_TRUE(PaneHasFocus(pane));
}

// Under load the component may apply a page's autofocus only after the load has ended; a page
// may also focus its field from a later script. The pane follows either, once for each load.
TEST_F(BrowserFocus, PageThatFocusesAFieldAfterItsLoadTakesTheFocusOncePerLoad) {
    auto& pane = CountedPane();
    ASSERT_TRUE(host.ShowActive());
    server.Serve(
        "/later",
        QByteArray(
            "<title>later</title><input id=f><textarea id=g></textarea><button id=b>b</button>"));
    host.other->setFocus();
    QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
    pane.Navigate(U(server.Url("/later")));
    ASSERT_TRUE(WaitForTitle(pane, "later"));
    ASSERT_TRUE(
        Eventually([&] { return !finished.isEmpty() && !pane.view()->page()->isLoading(); }));
    EXPECT_EQ(ScriptResult(pane.view()->page(), "document.activeElement.tagName").toString(),
              "BODY");
    EXPECT_EQ(gains, 0);

    // The page's own script, run long after its load.
    ScriptResult(pane.view()->page(), "f.focus()");
    EXPECT_TRUE(Eventually([&] { return gains == 1; }, 5000));
    EXPECT_TRUE(PaneHasFocus(pane));

    // The window takes the keyboard back (the hand-back); the same page focusing other fields
    // takes it no more.
    host.other->setFocus();
    for (const char* field : {"g", "f"}) {
        SCOPED_TRACE(field);
        ScriptResult(pane.view()->page(), QStringLiteral("%1.focus()").arg(QLatin1String(field)));
        EXPECT_EQ(ScriptResult(pane.view()->page(), "document.activeElement.id").toString(), field);
    }
    // Two more round trips to the page: a report and the look it asks for would be answered by now.
    EXPECT_EQ(ScriptResult(pane.view()->page(), "1").toInt(), 1);
    EXPECT_EQ(ScriptResult(pane.view()->page(), "2").toInt(), 2);
    EXPECT_EQ(gains, 1);
    EXPECT_EQ(QApplication::focusWidget(), host.other);

    // The next load may take it again.
    pane.Refresh();
    ASSERT_TRUE(
        Eventually([&] { return finished.count() == 2 && !pane.view()->page()->isLoading(); }));
    ScriptResult(pane.view()->page(), "g.focus()");
    EXPECT_TRUE(Eventually([&] { return gains == 2; }, 5000));
    EXPECT_TRUE(PaneHasFocus(pane));
}

TEST_F(BrowserFocus, PaneThatDoesNotFollowPageFocusLeavesItWhereItIs) {
    auto& pane = CountedPane("WebBrowser2");
    pane.SetFollowPageFocus(false);
    ASSERT_TRUE(host.ShowActive());
    server.Serve("/autofocus", QByteArray("<title>autofocus</title><input autofocus>"));
    host.other->setFocus();

    QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
    pane.Navigate(U(server.Url("/autofocus")));
    ASSERT_TRUE(WaitForTitle(pane, "autofocus"));
    ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
    // The page did focus its field; the pane's own focus stayed where it was.
    EXPECT_TRUE(Eventually([&] {
        return ScriptResult(pane.view()->page(), "document.activeElement.tagName") == "INPUT";
    }));
    EXPECT_EQ(gains, 0);
    EXPECT_EQ(QApplication::focusWidget(), host.other);
}

}  // namespace
}  // namespace tavrin::testing
