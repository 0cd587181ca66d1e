// The real window's three panes share one renderer process, and the chat pane has no page at
// all until the contact action asks for one; its page then comes to life in the same native
// window. One renderer killed takes every pane's page with it; each pane then loads its own
// address again.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "query/MakerSite.h"
#include "support/LoggedWindow.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

TEST(RealWindowRenderer, ChatPaneStartsAtTheContactActionAndAllPanesShareOneRenderer) {
    LoggedWindow w;
    const QString instructions = Q(query::InstructionPage());
    const QString counter = Q(query::CounterPage());
    const QString chat = Q(query::ChatLink());
    QWebEngineView* main = w.view("WebBrowser1");
    QWebEngineView* count = w.view("WebBrowser2");
    QWebEngineView* tiny = w.view("WebBrowser4");
    ASSERT_TRUE(main && count && tiny);
    ASSERT_TRUE(
        Eventually([&] { return PageText(main->page()).contains(QStringLiteral("使用说明")); }));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());

    EXPECT_GT(RendererPid(main), 0);
    EXPECT_EQ(RendererPid(count), RendererPid(main));
    EXPECT_EQ(RendererPid(tiny), 0) << "no page before the contact action";
    EXPECT_EQ(w.log.Count(chat), 0);
    EXPECT_EQ(tiny->geometry().size(), QSize(2, 2));
    EXPECT_TRUE(tiny->isVisible());
    SaveScreenshot(w.window(), QStringLiteral("renderer-before-contact"));

    const WId window = w.window()->winId();
    QTest::mouseClick(w.button("Command1", 0), Qt::LeftButton);
    ASSERT_TRUE(w.log.WaitForRequest(chat));
    ASSERT_TRUE(Eventually([&] { return RendererPid(tiny) > 0; }));
    EXPECT_EQ(RendererPid(tiny), RendererPid(main));
    EXPECT_EQ(w.window()->winId(), window)
        << "the chat page coming to life keeps the native window";
    EXPECT_TRUE(w.window()->isActiveWindow());
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());

    const int instructionsBefore = w.log.Count(instructions);
    const int counterBefore = w.log.Count(counter);
    const int chatBefore = w.log.Count(chat);
    ASSERT_TRUE(KillRenderer(main));
    EXPECT_TRUE(w.log.WaitForRequest(instructions, instructionsBefore + 1));
    EXPECT_TRUE(w.log.WaitForRequest(counter, counterBefore + 1));
    EXPECT_TRUE(w.log.WaitForRequest(chat, chatBefore + 1));
    EXPECT_TRUE(Eventually(
        [&] { return RendererPid(main) > 0 && RendererPid(tiny) == RendererPid(main); }));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_TRUE(PageText(main->page()).contains(QStringLiteral("使用说明")));
    EXPECT_TRUE(w.window()->isVisible());
    SaveScreenshot(w.window(), QStringLiteral("renderer-after-kill"));
}

}  // namespace
}  // namespace tavrin::testing
