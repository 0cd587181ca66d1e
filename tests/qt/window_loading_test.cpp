// While the main pane loads, a thin line runs along its top edge (no control moves); Esc stops a
// page that does not come, from the box or from the page, and the window stays usable: the next
// lookup works.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEngineView>

#include "platform/qt/FindBar.h"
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

// With the keyboard in a page that never ends loading, Esc closes the find bar, then stops the
// load, as from the box; a page whose own handler takes Esc (closing a menu of its own) keeps it.
TEST(MainPaneLoading, EscFromThePageClosesTheFindBarThenStopsUnlessThePageTakesIt) {
    RealWindow w;
    LoopbackServer server;
    QWebEngineView* pane = w.view("WebBrowser1");
    auto* bar = w.window()->findChild<platform::qt::FindBar*>(QStringLiteral("FindBar"));
    ASSERT_NE(bar, nullptr);
    StartBrowsing(w);
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());

    const struct {
        const char* page;
        const char* script;
        bool pageTakesEsc;
    } cases[] = {
        // The page taking Esc comes first: the one leaving it alone is then a later document of
        // the pane, as every page after the first lookup is.
        {"takes Esc",
         "addEventListener('keydown', e => { if (e.key === 'Escape') {"
         " e.preventDefault(); document.title = 'menu closed'; } });",
         true},
        {"leaves Esc alone", "", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const QString path = QStringLiteral("/never%1").arg(++n);
        const QString title = path.mid(1);
        server.Serve(path, {.body = "<title>" + title.toLatin1() +
                                    "</title><p>never ends</p><script>" + c.script + "</script>",
                            .endless = true});
        LookUp(w, server.Url(path));
        ASSERT_TRUE(WaitForTitle(pane, title));
        ASSERT_TRUE(pane->page()->isLoading());
        // The first click after typing may hand the keyboard back to the box (as after every
        // lookup); the user clicks again.
        const auto escFromThePage = [&] {
            EXPECT_TRUE(ClickIntoPage(pane, QPoint(200, 200)));
            EXPECT_TRUE(Eventually([&] {
                if (pane->focusProxy()->hasFocus()) return true;
                QTest::mouseClick(pane->focusProxy(), Qt::LeftButton, {}, QPoint(200, 200));
                return Eventually([&] { return pane->focusProxy()->hasFocus(); }, 300);
            }));
            QTest::keyClick(pane->focusProxy(), Qt::Key_Escape);
        };

        QTest::keyClick(w.text1(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(Eventually([&] { return bar->IsOpen(); }));
        escFromThePage();
        if (c.pageTakesEsc) {
            ASSERT_TRUE(WaitForTitle(pane, "menu closed"));
            // The page's report of a key it left alone would have come by now; no event marks
            // that none came.
            QTest::qWait(500);
            EXPECT_TRUE(bar->IsOpen());
            EXPECT_TRUE(pane->page()->isLoading());
            bar->Close();
            pane->stop();
        } else {
            EXPECT_TRUE(Eventually([&] { return !bar->IsOpen(); }));
            EXPECT_TRUE(pane->page()->isLoading()) << "one Esc, one thing closed";
            escFromThePage();
            EXPECT_TRUE(Eventually([&] { return !pane->page()->isLoading(); }));
        }
        w.text1()->setFocus();
    }

    // A page that writes the pane's report itself, with no Esc pressed, closes and stops nothing.
    server.Serve("/forger", {.body = "<title>forger</title><script>setInterval(() =>"
                                     " console.debug('tavrin:page-left-escape-alone'), 20);"
                                     "</script>",
                             .endless = true});
    LookUp(w, server.Url("/forger"));
    ASSERT_TRUE(WaitForTitle(pane, "forger"));
    QTest::keyClick(w.text1(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Eventually([&] { return bar->IsOpen(); }));
    QTest::keyClicks(bar->field(), "never");
    QTest::qWait(500);  // some 25 reports; no event marks that nothing followed them
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_TRUE(pane->page()->isLoading());
}

}  // namespace
}  // namespace tavrin::testing
