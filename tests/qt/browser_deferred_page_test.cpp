// A pane deferred to its first Navigate: until then it is an empty view in its place, with no
// renderer, no page drawing and no request; what was set on the pane before (place, size,
// visibility, Silent) holds for the page once it starts, and the started page draws, takes
// clicks and raises GotFocus like any pane's, in a window that keeps its native window.
#include <gtest/gtest.h>

#include <QWebEnginePage>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"

namespace tavrin::testing {
namespace {

constexpr QRgb kRed = 0xffff0000;

// The page's colour in the middle of the pane, as the window shows it.
QRgb ColourInPane(PaneHost& host, platform::qt::QtWebBrowser& pane) {
    const QRect r = pane.view()->geometry();
    return host.window->grab().toImage().pixel(r.center());
}

QByteArray RedPage(const char* title) {
    return QByteArray("<title>") + title +
           "</title><body style='background:#f00'>"
           "<script>alert('no dialog');</script>";
}

TEST(BrowserDeferredPage, PaneNeverNavigatedHasNoPageUntilItsFirstNavigate) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser4");
    pane.DeferPageToFirstNavigate();
    int gains = 0;
    pane.events.GotFocus = [&] { ++gains; };
    // Set before the page exists.
    pane.SetLeft(1500);
    pane.SetTop(900);
    pane.SetWidth(3000);
    pane.SetHeight(1500);
    ASSERT_TRUE(host.ShowActive());
    const WId window = host.window->winId();
    NewWindowWatch dialogs;
    // Long enough for a renderer to have started, were one started: a page of another window's
    // own starts its renderer and loads meanwhile.
    LoopbackServer server;
    server.Serve("/witness", QByteArray("<title>witness</title>"));
    server.Serve("/witness-again", QByteArray("<title>witness again</title>"));
    PaneHost other;
    auto& witness = other.AddPane("WebBrowser1");
    witness.Navigate(U(server.Url("/witness")));
    ASSERT_TRUE(WaitForTitle(witness, "witness"));
    ASSERT_GT(witness.view()->page()->renderProcessPid(), 0);

    QWebEnginePage* page = pane.view()->page();
    EXPECT_EQ(page->renderProcessPid(), 0);
    EXPECT_EQ(pane.view()->focusProxy(), nullptr) << "no widget drawing a page";
    EXPECT_EQ(pane.view()->findChildren<QWebEnginePage*>().size(), 1)
        << "no page of the default profile";
    pane.Refresh();
    witness.Navigate(U(server.Url("/witness-again")));
    ASSERT_TRUE(WaitForTitle(witness, "witness again"));
    EXPECT_EQ(page->renderProcessPid(), 0) << "Refresh before the first Navigate starts nothing";
    EXPECT_TRUE(host.log.AllUrls().isEmpty());

    server.Serve("/red", RedPage("red"));
    pane.Navigate(U(server.Url("/red")));
    EXPECT_EQ(Q(pane.LocationURL()), server.Url("/red"));
    ASSERT_TRUE(WaitForTitle(pane, "red"));
    EXPECT_EQ(pane.view()->page(), page) << "the pane's own page, started";
    EXPECT_GT(page->renderProcessPid(), 0);
    EXPECT_EQ(pane.view()->geometry(), QRect(100, 60, 200, 100));
    EXPECT_TRUE(Eventually([&] { return ColourInPane(host, pane) == kRed; }))
        << "the page is drawn";
    EXPECT_EQ(ScriptResult(page, "document.visibilityState").toString(), "visible");
    EXPECT_EQ(dialogs.Appeared(), 0) << "Silent, set before the page existed, holds";
    EXPECT_EQ(host.window->winId(), window) << "the same native window";
    EXPECT_TRUE(host.window->isActiveWindow());

    host.other->setFocus();
    ASSERT_TRUE(ClickIntoPage(pane, QPoint(100, 50)));
    EXPECT_EQ(gains, 1);
    EXPECT_TRUE(pane.view()->focusProxy()->hasFocus());
}

TEST(BrowserDeferredPage, PaneHiddenAtItsFirstNavigateDrawsItsPageOnceShown) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    pane.DeferPageToFirstNavigate();
    pane.SetVisible(false);
    ASSERT_TRUE(host.ShowActive());
    LoopbackServer server;
    server.Serve("/red", RedPage("red"));

    pane.Navigate(U(server.Url("/red")));
    ASSERT_TRUE(WaitForTitle(pane, "red")) << "loads while hidden";
    EXPECT_FALSE(pane.view()->isVisible());
    pane.SetVisible(true);
    EXPECT_TRUE(Eventually([&] { return ColourInPane(host, pane) == kRed; }));
    EXPECT_EQ(ScriptResult(pane.view()->page(), "document.visibilityState").toString(), "visible");

    // Hidden and shown again later, as a started pane is.
    pane.SetVisible(false);
    pane.SetVisible(true);
    server.Serve("/again", RedPage("again"));
    pane.Navigate(U(server.Url("/again")));
    EXPECT_TRUE(WaitForTitle(pane, "again"));
    EXPECT_TRUE(Eventually([&] { return ColourInPane(host, pane) == kRed; }));
}

// A pane whose page waits for the window's show (the counter pane): the Navigate and Refresh asked
// before the show load nothing then, and one load follows the show, also where a Refresh comes
// between the show and the held load.
TEST(BrowserDeferredPage, PaneDeferredUntilShownLoadsOnceAfterTheWindowIsShown) {
    LoopbackServer server;
    server.Serve("/counter", QByteArray("<title>counter</title>"));
    server.Serve("/witness", QByteArray("<title>witness</title>"));
    server.Serve("/witness-again", QByteArray("<title>witness again</title>"));
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser2");
    pane.DeferPageUntilShown();
    const QString counter = server.Url("/counter");
    pane.Navigate(U(counter));
    pane.Refresh();
    EXPECT_EQ(Q(pane.LocationURL()), counter);

    // Long enough for the load to have gone out, had it: another window's page loads meanwhile.
    PaneHost other;
    auto& witness = other.AddPane("WebBrowser1");
    witness.Navigate(U(server.Url("/witness")));
    ASSERT_TRUE(WaitForTitle(witness, "witness"));
    EXPECT_EQ(host.log.Count(counter), 0) << "nothing before the show";
    EXPECT_EQ(pane.view()->page()->renderProcessPid(), 0);

    host.window->show();
    pane.Refresh();  // before the event loop has run the held load
    ASSERT_TRUE(WaitForTitle(pane, "counter"));
    witness.Navigate(U(server.Url("/witness-again")));
    ASSERT_TRUE(WaitForTitle(witness, "witness again"));
    EXPECT_EQ(host.log.Count(counter), 1);
    EXPECT_EQ(ScriptResult(pane.view()->page(), "document.visibilityState").toString(), "visible");
}

}  // namespace
}  // namespace tavrin::testing
