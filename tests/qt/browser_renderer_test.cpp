// A pane whose renderer process dies reloads its last address by itself, without a dialog, and
// keeps following Navigate; a renderer that keeps dying is left alone after a few reloads.
#include <gtest/gtest.h>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"
#include "support/PageProbe.h"

namespace tavrin::testing {
namespace {

TEST(BrowserRenderer, KilledRendererReloadsTheLastAddress) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    ASSERT_TRUE(host.ShowActive());
    NewWindowWatch dialogs;
    LoopbackServer server;
    server.Serve("/page", QByteArray("<title>page</title>"));
    server.Serve("/later", QByteArray("<title>later</title>"));
    pane.Navigate(U(server.Url("/page")));
    ASSERT_TRUE(WaitForTitle(pane, "page"));
    ASSERT_EQ(server.Count("/page"), 1);

    ASSERT_TRUE(KillRenderer(pane.view()));
    EXPECT_TRUE(Eventually([&] { return server.Count("/page") == 2; }));
    // The title stays from before the kill and the request goes out before the new renderer is
    // reported: what is waited for is the renderer itself (the killed one was reported gone).
    EXPECT_TRUE(Eventually([&] { return RendererPid(pane.view()) > 0; })) << "a new renderer";
    EXPECT_TRUE(WaitForTitle(pane, "page"));
    EXPECT_EQ(Q(pane.LocationURL()), server.Url("/page"));

    pane.Navigate(U(server.Url("/later")));
    EXPECT_TRUE(WaitForTitle(pane, "later"));
    EXPECT_EQ(dialogs.Appeared(), 0);
}

TEST(BrowserRenderer, KilledRendererBringsTheFallbackBack) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    const QString address = "http://127.0.0.1:1/gengxin/instruction.html";
    pane.SetFallback(U(address), u"<title>offline</title>built in");
    pane.Navigate(U(address));
    ASSERT_TRUE(WaitForTitle(pane, "offline"));

    ASSERT_TRUE(KillRenderer(pane.view()));
    EXPECT_TRUE(host.log.WaitForRequest(address, 2)) << "the address is tried again";
    EXPECT_TRUE(Eventually([&] { return PageText(pane.view()->page()).trimmed() == "built in"; }));
}

TEST(BrowserRenderer, RendererThatKeepsDyingIsReloadedOnlyAFewTimes) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    LoopbackServer server;
    server.Serve("/page", QByteArray("<title>page</title>"));
    pane.Navigate(U(server.Url("/page")));
    ASSERT_TRUE(WaitForTitle(pane, "page"));

    for (int kill = 1; kill <= 3; ++kill) {
        ASSERT_TRUE(KillRenderer(pane.view())) << kill;
        ASSERT_TRUE(Eventually([&] { return server.Count("/page") == 1 + kill; })) << kill;
        ASSERT_TRUE(WaitForTitle(pane, "page"));
    }
    ASSERT_TRUE(KillRenderer(pane.view()));
    // A reload would be asked for at the next turn of the event loop; another pane's page asked
    // for after that reaches the server after it.
    QCoreApplication::processEvents();
    server.Serve("/witness", QByteArray("<title>witness</title>"));
    auto& witness = host.AddPane("WebBrowser2");
    witness.Navigate(U(server.Url("/witness")));
    ASSERT_TRUE(Eventually([&] { return server.Count("/witness") == 1; }));
    EXPECT_EQ(server.Count("/page"), 4) << "no fourth reload";

    pane.Navigate(U(server.Url("/page")));
    EXPECT_TRUE(Eventually([&] { return server.Count("/page") == 5; })) << "Navigate still works";
}

}  // namespace
}  // namespace tavrin::testing
