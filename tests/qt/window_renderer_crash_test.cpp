// A renderer process killed under any of the window's three panes: the program carries on
// without a dialog, the pane loads its last address again by itself (bringing its fallback
// back where the address cannot be reached), and the next click or key still works.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <functional>

#include "query/MakerSite.h"
#include "query/SiteCatalogue.h"
#include "query/UTF8EncodeURI.h"
#include "support/LoggedWindow.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"
#include "support/WindowWatch.h"

namespace tavrin::testing {
namespace {

TEST(WindowRendererCrash, KilledRendererInEachPaneReloadsItsAddressAndTheWindowCarriesOn) {
    LoggedWindow w;
    const QString instructions = Q(query::InstructionPage());
    const QString counter = Q(query::CounterPage());
    const QString chat = Q(query::ChatLink());
    ASSERT_TRUE(w.log.WaitForRequest(instructions));
    ASSERT_TRUE(w.log.WaitForRequest(counter));
    // The chat pane has a page once the contact action has run.
    QTest::mouseClick(w.button("Command1", 0), Qt::LeftButton);
    ASSERT_TRUE(w.log.WaitForRequest(chat));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    NewWindowWatch windows;

    QTest::keyClicks(w.text1(), QStringLiteral("harden"));
    const QString site =
        Q(query::SiteAddress(0, 5, u"harden", query::UTF8EncodeURI(u"harden")).address);
    auto clickSite = [&] { QTest::mouseClick(w.button("Command1", 5), Qt::LeftButton); };
    auto clickContact = [&] { QTest::mouseClick(w.button("Command1", 0), Qt::LeftButton); };

    struct Case {
        const char* pane;
        QString address;             // what the pane shows, loaded again after the kill
        QString text;                // part of what it shows afterwards ("" for a blank page)
        std::function<void()> next;  // what the user does next
        QString nextRequest;         // what that makes this pane ask for
    };
    const Case cases[] = {
        {"WebBrowser1", instructions, QStringLiteral("使用说明"), clickSite, site},
        {"WebBrowser2", counter, QString(), clickSite, counter},
        {"WebBrowser4", chat, QString(), clickContact, chat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        QWebEngineView* view = w.view(c.pane);
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
        const int before = w.log.Count(c.address);
        ASSERT_TRUE(KillRenderer(view));
        EXPECT_TRUE(w.log.WaitForRequest(c.address, before + 1))
            << "the pane loads its address again";
        EXPECT_TRUE(Eventually([&] { return RendererPid(view) > 0; })) << "with a new renderer";
        EXPECT_EQ(Q(w.form1.Me.browser(c.pane).LocationURL()), c.address);
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(PageText(view->page()).contains(c.text));
        }
        EXPECT_TRUE(w.window()->isVisible());

        const int nextBefore = w.log.Count(c.nextRequest);
        c.next();
        EXPECT_TRUE(w.log.WaitForRequest(c.nextRequest, nextBefore + 1))
            << w.log.Urls().join(u'\n').toStdString();
    }
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

}  // namespace
}  // namespace tavrin::testing
