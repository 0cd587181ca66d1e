// A page's window.open and target=_blank links, clicked by the user, open in the pane's new-window
// target (the main pane), or in the pane itself when it has none; a window a page asks for by
// itself opens nowhere; the program never gets a second window.
#include <gtest/gtest.h>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"
#include "support/NewWindowPages.h"

namespace tavrin::testing {
namespace {

TEST(BrowserNewWindow, OpensInTheTargetPaneNeverInAWindowOfItsOwn) {
    PaneHost host;
    auto& main = host.AddPane("WebBrowser1");
    auto& counter = host.AddPane("WebBrowser2", 2655, 2175, 5640);  // 177 by 145 pixels
    counter.SetNewWindowTarget(&main);
    ASSERT_TRUE(host.ShowActive());
    NewWindowWatch windows;
    LoopbackServer server;
    ServeNewWindowPages(server);
    server.Serve("/start", QByteArray("<title>start</title>"));

    main.Navigate(U(server.Url("/start")));
    ASSERT_TRUE(WaitForTitle(main, "start"));

    counter.Navigate(U(server.Url("/opener")));
    ASSERT_TRUE(WaitForTitle(counter, "opener"));
    ASSERT_TRUE(ClickToOpen(counter.view()));
    EXPECT_TRUE(WaitForTitle(main, "opened"));
    EXPECT_EQ(Q(main.LocationURL()), server.Url("/opened"));
    EXPECT_EQ(counter.view()->title(), "opener") << "the opening pane keeps its page";

    counter.Navigate(U(server.Url("/links")));
    ASSERT_TRUE(WaitForTitle(counter, "links"));
    ASSERT_TRUE(ClickToOpen(counter.view()));
    EXPECT_TRUE(WaitForTitle(main, "linked"));
    EXPECT_EQ(counter.view()->title(), "links");

    EXPECT_EQ(server.Count("/opened"), 1);
    EXPECT_EQ(server.Count("/linked"), 1);
    EXPECT_EQ(windows.Appeared(), 0);
}

TEST(BrowserNewWindow, WithoutATargetOpensInThePaneItself) {
    PaneHost host;
    auto& main = host.AddPane("WebBrowser1");
    ASSERT_TRUE(host.ShowActive());
    NewWindowWatch windows;
    LoopbackServer server;
    ServeNewWindowPages(server);

    main.Navigate(U(server.Url("/popup")));
    ASSERT_TRUE(WaitForTitle(main, "popup"));
    ASSERT_TRUE(ClickToOpen(main.view()));
    EXPECT_TRUE(WaitForTitle(main, "opened"));
    EXPECT_EQ(Q(main.LocationURL()), server.Url("/opened"));
    EXPECT_EQ(windows.Appeared(), 0);
}

TEST(BrowserNewWindow, WindowsAPageAsksForByItselfOpenNowhere) {
    PaneHost host;
    auto& main = host.AddPane("WebBrowser1");
    auto& counter = host.AddPane("WebBrowser2", 2655, 2175, 5640);
    counter.SetNewWindowTarget(&main);
    ASSERT_TRUE(host.ShowActive());
    NewWindowWatch windows;
    LoopbackServer server;
    ServeNewWindowPages(server);
    server.Serve("/start", QByteArray("<title>start</title>"));

    main.Navigate(U(server.Url("/start")));
    ASSERT_TRUE(WaitForTitle(main, "start"));
    for (platform::qt::QtWebBrowser* pane : {&main, &counter}) {
        pane->Navigate(U(server.Url("/unasked")));
        ASSERT_TRUE(WaitForTitle(*pane, "unasked"));
    }
    // Five rounds of the page's timer in each pane; no event marks a window not opened.
    QTest::qWait(1000);
    EXPECT_EQ(main.view()->title(), "unasked");
    EXPECT_EQ(Q(main.LocationURL()), server.Url("/unasked"));
    EXPECT_EQ(server.Count("/opened"), 0);
    EXPECT_EQ(windows.Appeared(), 0);
}

}  // namespace
}  // namespace tavrin::testing
