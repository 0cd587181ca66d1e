// A page's window.open and target=_blank links, clicked by the user, open in the pane's new-window
// target (the main pane), or in the pane itself when it has none; a window a page asks for by
// itself opens nowhere; the program never gets a second window.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"
#include "support/NewWindowPages.h"

namespace tavrin::testing {
namespace {

// The main pane on a start page and the counter pane whose new windows open in it, both shown,
// with the pages that open windows served; `windows` counts from once the panes are shown.
struct PanesOnAStartPage {
    PaneHost host;
    platform::qt::QtWebBrowser& main = host.AddPane("WebBrowser1");
    platform::qt::QtWebBrowser& counter =
        host.AddPane("WebBrowser2", 2655, 2175, 5640);  // 177 by 145 pixels
    LoopbackServer server;
    std::optional<NewWindowWatch> windows;

    bool Start() {
        counter.SetNewWindowTarget(&main);
        if (!host.ShowActive()) return false;
        windows.emplace();
        ServeNewWindowPages(server);
        server.Serve("/start", QByteArray("<title>start</title>"));
        main.Navigate(U(server.Url("/start")));
        return WaitForTitle(main, "start");
    }
    std::tuple<platform::qt::QtWebBrowser&, platform::qt::QtWebBrowser&, LoopbackServer&> Parts() {
        return {main, counter, server};
    }
};

TEST(BrowserNewWindow, OpensInTheTargetPaneNeverInAWindowOfItsOwn) {
    PanesOnAStartPage panes;
    ASSERT_TRUE(panes.Start());
    auto [main, counter, server] = panes.Parts();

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
    EXPECT_EQ(panes.windows->Appeared(), 0);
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
    PanesOnAStartPage panes;
    ASSERT_TRUE(panes.Start());
    auto [main, counter, server] = panes.Parts();
    for (platform::qt::QtWebBrowser* pane : {&main, &counter}) {
        pane->Navigate(U(server.Url("/unasked")));
        ASSERT_TRUE(WaitForTitle(*pane, "unasked"));
    }
    // Five rounds of the page's timer in each pane; no event marks a window not opened.
    QTest::qWait(1000);
    EXPECT_EQ(main.view()->title(), "unasked");
    EXPECT_EQ(Q(main.LocationURL()), server.Url("/unasked"));
    EXPECT_EQ(server.Count("/opened"), 0);
    EXPECT_EQ(panes.windows->Appeared(), 0);
}

}  // namespace
}  // namespace tavrin::testing
