// While the main pane loads, a thin line runs along its top edge (no control moves); Esc stops a
// page that does not come, and the window stays usable: the next lookup works.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEngineView>

#include "platform/qt/LoadProgressLine.h"
#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

TEST(MainPaneLoading, ShowsALineWhileTheServerHoldsTheAnswerAndEscStopsIt) {
    RealWindow w;
    LoopbackServer server;
    server.Hold("/slow");
    server.Serve("/next", TitledPage("next"));
    QWebEngineView* pane = w.view("WebBrowser1");
    auto* line =
        w.window()->findChild<platform::qt::LoadProgressLine*>(QStringLiteral("LoadProgressLine"));
    ASSERT_NE(line, nullptr);
    StartBrowsing(w);
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_FALSE(line->isVisible());

    LookUp(w, server.Url("/slow"));
    ASSERT_TRUE(Eventually([&] { return server.Count("/slow") == 1; }));
    ASSERT_TRUE(Eventually([&] { return line->isVisible(); }));
    const QRect paneRect = pane->geometry();
    EXPECT_EQ(line->geometry(), QRect(paneRect.left(), paneRect.top(), paneRect.width(), 3));
    SaveScreenshot(w.window(), QStringLiteral("loading-line"));
    // Still loading a moment later: nothing but Esc ends it.
    EXPECT_TRUE(pane->page()->isLoading());

    // The box is still the user's while the page hangs.
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    QTest::keyClick(w.text1(), Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return !line->isVisible() && !pane->page()->isLoading(); }));

    LookUp(w, server.Url("/next"));
    EXPECT_TRUE(WaitForTitle(pane, "next"));
    EXPECT_TRUE(Eventually([&] { return !line->isVisible(); }));
}

}  // namespace
}  // namespace tavrin::testing
