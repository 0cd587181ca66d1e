// Navigate, Refresh and LocationURL of a real pane, observed at the profile (RequestLog) and at
// a loopback server.
#include <gtest/gtest.h>

#include <QTest>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"

namespace tavrin::testing {
namespace {

TEST(BrowserNavigate, RequestsTheAddressGivenAndRemembersIt) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    LoopbackServer server;
    server.Serve("/page", QByteArray("<title>page</title>"));
    const QString base = server.Url();  // http://127.0.0.1:<port>/
    const QString hostPort = base.mid(7);

    struct Case {
        QString given;
        QString requested;  // as the profile sees it
        QString target;     // as it reaches the server
    };
    const Case cases[] = {
        {base + "page?wd=abc", base + "page?wd=abc", "/page?wd=abc"},
        {base + "page?q=%E4%BD%A0", base + "page?q=%E4%BD%A0", "/page?q=%E4%BD%A0"},
        // Raw Chinese and spaces: the component sends them as UTF-8 percent-escapes.
        {base + u"page?wd=你好 世界"_qs, base + "page?wd=%E4%BD%A0%E5%A5%BD%20%E4%B8%96%E7%95%8C",
         "/page?wd=%E4%BD%A0%E5%A5%BD%20%E4%B8%96%E7%95%8C"},
        // No scheme: completed as a browser's address bar completes it.
        {hostPort + "page?x=1", base + "page?x=1", "/page?x=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        host.log.Clear();
        pane.Navigate(U(c.given));
        EXPECT_EQ(Q(pane.LocationURL()), c.given) << "right after Navigate, before anything loaded";
        ASSERT_TRUE(host.log.WaitForRequest(c.requested))
            << host.log.Urls().join(' ').toStdString();
        EXPECT_TRUE(Eventually([&] { return server.Count(c.target) == 1; }))
            << server.Requests().join(' ').toStdString();
        EXPECT_EQ(host.log.Urls(), QStringList{c.requested});
        ASSERT_TRUE(WaitForTitle(pane, "page"));
        EXPECT_EQ(Q(pane.LocationURL()), c.given);
    }
}

TEST(BrowserNavigate, EmptyAddressDoesNoHarm) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    LoopbackServer server;
    server.Serve("/after", QByteArray("<title>after</title>"));

    pane.Navigate(u"");
    EXPECT_EQ(pane.LocationURL(), u"");
    pane.Navigate(U(server.Url("/after")));
    EXPECT_TRUE(WaitForTitle(pane, "after"));
    // The empty address asked for nothing before, nor after, the page that followed it.
    EXPECT_TRUE(Eventually([&] { return !pane.view()->page()->isLoading(); }));
    EXPECT_EQ(host.log.Urls(), QStringList{server.Url("/after")});
    EXPECT_EQ(pane.view()->title(), "after");
}

TEST(BrowserRefresh, AsksTheServerAgainEvenForACacheablePage) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser2");
    LoopbackServer server;
    server.Serve("/counter", {.body = "<title>counter</title>",
                              .headers = {{"Cache-Control", "max-age=3600"}}});

    pane.Refresh();  // nothing loaded yet: nothing happens
    EXPECT_TRUE(host.log.Urls().isEmpty());

    QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
    pane.Navigate(U(server.Url("/counter")));
    ASSERT_TRUE(WaitForTitle(pane, "counter"));
    ASSERT_TRUE(Eventually([&] { return server.Count("/counter") == 1; }));
    // The page asked for is the first thing the pane asked for: the early Refresh asked nothing.
    EXPECT_EQ(host.log.Urls(), QStringList{server.Url("/counter")});
    for (int times = 2; times <= 4; ++times) {
        // A reload merges into a load still under way: each starts after the one before ended.
        ASSERT_TRUE(Eventually([&] { return finished.size() == times - 1; })) << times;
        pane.Refresh();
        EXPECT_TRUE(Eventually([&] { return server.Count("/counter") == times; })) << times;
    }
    EXPECT_EQ(Q(pane.LocationURL()), server.Url("/counter"));
}

TEST(BrowserRefresh, BeforeTheNewPageArrivedLoadsTheNewAddress) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser2");
    LoopbackServer server;
    server.Serve("/old", QByteArray("<title>old</title>"));
    server.Serve("/new", QByteArray("<title>new</title>"));

    for (const char* first : {"/old", "/new"}) {
        SCOPED_TRACE(first);
        // Right after start-up the pane shows nothing yet; later it shows the page before.
        pane.Navigate(U(server.Url(first)));
        pane.Refresh();
        EXPECT_TRUE(WaitForTitle(pane, QString::fromLatin1(first).mid(1)));
        // Both loads were asked for before the title came; once the pane loads nothing more,
        // a load of another address would have shown.
        EXPECT_TRUE(Eventually([&] { return !pane.view()->page()->isLoading(); }));
        EXPECT_EQ(pane.view()->title(), QString::fromLatin1(first).mid(1)) << "and stays there";
    }
    EXPECT_EQ(Q(pane.LocationURL()), server.Url("/new"));
}

// A large page still loading when the next address is asked for: it may end loading while the
// next page's request is out, before that page arrives. The next address is asked of the server
// once: it was not dropped.
TEST(BrowserNavigate, NextAddressWhileALargePageStillLoadsIsRequestedOnce) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    ASSERT_TRUE(host.ShowActive());
    LoopbackServer server;
    // 3 MB: the renderer is still taking it in a moment after the whole of it arrived.
    QByteArray large = "<title>large</title>";
    for (int line = 0; line < 3000; ++line)
        large += "\n<p>" + QByteArray::number(line) + ' ' + QByteArray(1000, 'x') + "</p>";
    server.Serve("/large", large);
    server.Serve("/next", QByteArray("<title>next</title>"));

    pane.Navigate(U(server.Url("/large")));
    ASSERT_TRUE(Eventually([&] { return server.Count("/large") == 1; }));
    QTest::qWait(300);
    pane.Navigate(U(server.Url("/next")));
    EXPECT_TRUE(WaitForTitle(pane, "next"));
    EXPECT_TRUE(Eventually([&] { return !pane.view()->page()->isLoading(); }));
    // A second request would follow the first within a second; no event marks that none came.
    QTest::qWait(1000);
    EXPECT_EQ(server.Count("/next"), 1) << server.Requests().join(' ').toStdString();
    EXPECT_EQ(pane.view()->title(), "next");
}

TEST(BrowserPlacement, FollowsTheControlsTwipsAndVisibility) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    EXPECT_EQ(pane.view()->geometry(), QRect(0, 53, 785, 481));

    pane.SetLeft(150);
    pane.SetTop(300);
    pane.SetWidth(3000);
    pane.SetHeight(1500);
    EXPECT_EQ(pane.view()->geometry(), QRect(10, 20, 200, 100));

    ASSERT_TRUE(host.ShowActive());
    EXPECT_TRUE(pane.view()->isVisible());
    pane.SetVisible(false);
    EXPECT_FALSE(pane.view()->isVisible());
    pane.SetVisible(true);
    EXPECT_TRUE(pane.view()->isVisible());
}

}  // namespace
}  // namespace tavrin::testing
