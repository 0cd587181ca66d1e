// An address registered as a pane's fallback shows the given html when it cannot be loaded,
// instead of the component's error page, and fetches nothing else.
#include <gtest/gtest.h>

#include <QFile>

#include "browser_pane_host.h"
#include "support/LoopbackServer.h"

namespace tavrin::testing {
namespace {

TEST(BrowserFallback, UnreachableAddressShowsTheGivenHtml) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    ASSERT_TRUE(host.ShowActive());
    NewWindowWatch dialogs;

    struct Case {
        const char* why;
        QString address;
        QString html;
        QString text;  // what the pane then shows
    };
    // Each case follows a page of the one before: every failed load is followed by a second,
    // the fallback, or the blank page in place of that page. (An empty fallback in a pane that
    // shows nothing loads nothing more: RefreshAsksForTheAddressAgain.)
    const Case cases[] = {
        {"connection refused", "http://127.0.0.1:1/gengxin/instruction.html",
         u"<title>说明</title><h1>使用说明</h1>"_qs, u"使用说明"_qs},
        {"host that never resolves", "http://update.tavrin.invalid/gengxin/instruction.html",
         u"<title>说明</title><p>离线</p>"_qs, u"离线"_qs},
        {"empty html blanks the page before it", "http://127.0.0.1:1/gengxin/cishutongji.html", "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        host.log.Clear();
        pane.SetFallback(U(c.address), U(c.html));
        QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
        pane.Navigate(U(c.address));
        ASSERT_TRUE(Eventually([&] { return finished.size() >= 2; }, 20000));
        EXPECT_EQ(PageText(pane.view()->page()).trimmed(), c.text);
        EXPECT_EQ(Q(pane.LocationURL()), c.address);
        EXPECT_EQ(NetworkRequests(host.log), QStringList{c.address})
            << "the fallback fetched nothing";
    }
    EXPECT_EQ(dialogs.Appeared(), 0);
}

TEST(BrowserFallback, OnlyTheRegisteredAddressFallsBack) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    LoopbackServer server;
    server.Serve("/gengxin/instruction.html",
                 QByteArray("<title>online</title>the maker's own page"));
    pane.SetFallback(U(server.Url("/gengxin/instruction.html")), u"<title>offline</title>built in");

    pane.Navigate(U(server.Url("/gengxin/instruction.html")));
    ASSERT_TRUE(WaitForTitle(pane, "online")) << "a reachable page is shown as it is";

    QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
    pane.Navigate(u"http://127.0.0.1:1/elsewhere");
    ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
    QString text;
    EXPECT_TRUE(Eventually([&] {
        return (text = PageText(pane.view()->page())).contains("http://127.0.0.1:1/elsewhere");
    })) << "another unreachable address gets the component's page: "
        << text.toStdString();
    EXPECT_NE(pane.view()->title(), "offline");
}

TEST(BrowserFallback, RefreshAsksForTheAddressAgain) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser2");
    const QString counter = "http://127.0.0.1:1/gengxin/cishutongji.html";
    pane.SetFallback(U(counter), u"");

    QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
    pane.Navigate(U(counter));
    ASSERT_TRUE(Eventually([&] { return finished.size() >= 1; }));
    EXPECT_EQ(host.log.Count(counter), 1);
    for (int times = 2; times <= 3; ++times) {
        pane.Refresh();
        EXPECT_TRUE(host.log.WaitForRequest(counter, times)) << times;
        ASSERT_TRUE(Eventually([&] { return finished.size() >= times; }));
    }
    EXPECT_EQ(PageText(pane.view()->page()).trimmed(), "");
}

TEST(BrowserFallback, BuiltInInstructionPageFitsThePaneAndNamesEverything) {
    PaneHost host;
    auto& pane = host.AddPane("WebBrowser1");
    ASSERT_TRUE(host.ShowActive());
    QFile file(":/tavrin/instructions.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QString address = "http://127.0.0.1:1/gengxin/instruction.html";
    pane.SetFallback(U(address), U(html));

    QSignalSpy finished(pane.view(), &QWebEngineView::loadFinished);
    pane.Navigate(U(address));
    ASSERT_TRUE(Eventually([&] { return finished.size() >= 2; }));
    EXPECT_EQ(NetworkRequests(host.log), QStringList{address})
        << "self-contained: no style, font or image to fetch";

    const QString text = PageText(pane.view()->page());
    for (const QString& needed :
         {u"单词查询"_qs, u"在线翻译"_qs, u"网页浏览"_qs, u"搜索引擎"_qs, u"文献检索"_qs, u"F1"_qs,
          u"F12"_qs, u"回车"_qs, u"译典通"_qs, u"词霸"_qs, u"百度"_qs, u"文库"_qs, u"显示窗口"_qs,
          u"隐藏窗口"_qs, u"取消置顶"_qs, u"窗口置顶"_qs, u"与我联系"_qs, u"退出"_qs})
        EXPECT_TRUE(text.contains(needed)) << needed.toStdString();
    EXPECT_LE(ScriptResult(pane.view()->page(), "document.documentElement.scrollWidth").toInt(),
              pane.view()->width())
        << "no sideways scrolling in a pane of the designed size";

    // For a person to look at: TAVRIN_SCREENSHOT=/path/shot.png
    if (const QString shot = qEnvironmentVariable("TAVRIN_SCREENSHOT"); !shot.isEmpty()) {
        // For the picture only: no event tells that the page's text has been drawn.
        QTest::qWait(500);
        pane.view()->grab().save(shot);
    }
}

}  // namespace
}  // namespace tavrin::testing
