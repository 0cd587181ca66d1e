// A storm of keys into the real input box: ten thousand keys in a row, each reloading the
// counter page twice (key-down and key press). Nothing crashes or opens, the box holds every
// character typed, the counter pane still shows its page and is still asked on the next key,
// and the site buttons still work. (What the storm costs in memory: bench/storm_bench.)
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include "query/MakerSite.h"
#include "support/AddressRedirect.h"
#include "support/LoopbackServer.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"
#include "support/WindowWatch.h"

namespace tavrin::testing {
namespace {

constexpr int kKeys = 10000;

TEST(KeyStorm, TenThousandKeysLeaveTheBoxTheCounterAndTheButtonsWorking) {
    RealWindow w(false);
    LoopbackServer server;
    server.Serve("/counter", QByteArray("<title>counter</title>counted"));
    AddressRedirect counter(w.toolkit.profile(), QUrl(Q(query::CounterPage())),
                            QUrl(server.Url("/counter")));
    w.Start();
    QWebEngineView* pane = w.view("WebBrowser2");
    ASSERT_TRUE(Eventually([&] { return pane->title() == QStringLiteral("counter"); }));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    NewWindowWatch windows;

    QString typed;
    for (int i = 0; i < kKeys; ++i) typed += QChar(u'a' + i % 26);
    QTest::mouseClick(w.text1(), Qt::LeftButton);  // the prompt selected, replaced by the first key
    const int requestsBefore = server.Count("/counter");
    for (QChar c : typed) QTest::keyClick(w.text1(), static_cast<char>(c.unicode()));

    EXPECT_EQ(w.text1()->text(), typed);
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet(60000));
    // The component merges reloads that follow each other before it gets to them: one at least.
    EXPECT_GT(server.Count("/counter"), requestsBefore);
    EXPECT_EQ(pane->title(), QStringLiteral("counter"));
    EXPECT_EQ(PageText(pane->page()).trimmed(), QStringLiteral("counted"));
    EXPECT_GT(RendererPid(pane), 0);

    // The next key still asks the counter again; the buttons still open their sites.
    const int afterStorm = server.Count("/counter");
    QTest::keyClick(w.text1(), Qt::Key_Space);
    EXPECT_TRUE(Eventually([&] { return server.Count("/counter") > afterStorm; }));
    QTest::mouseClick(w.button("Command1", 3), Qt::LeftButton);
    // Youdao's dictionary with the whole text; ASCII needs no escape.
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(),
              u"http://dict.youdao.com/search?q=" + (typed + u' ').toStdU16String());
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
    SaveScreenshot(w.window(), QStringLiteral("after-key-storm"));
}

}  // namespace
}  // namespace tavrin::testing
