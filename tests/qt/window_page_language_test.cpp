// The panes' pages are Chinese like the window, whatever the system's locale: the component's
// own error page, and the language pages are asked for in.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QWebEngineView>

#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

// A loopback port that nothing listens on: the connection is refused at once.
quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

using PageLanguage = BrowsingWindow;

TEST_F(PageLanguage, ErrorPagesAndAskedLanguagesAreChinese) {
    ASSERT_TRUE(Visit("page"));
    EXPECT_EQ(
        ScriptResult(pane->page(), QStringLiteral("navigator.languages.join(',')")).toString(),
        QStringLiteral("zh-CN"));

    LookUp(w, QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()));
    QString text;
    EXPECT_TRUE(Eventually([&] {
        return (text = PageText(pane->page())).contains(QStringLiteral("无法访问此网站"));
    })) << text.toStdString();
    SaveScreenshot(w.window(), QStringLiteral("error-page"));
}

}  // namespace
}  // namespace tavrin::testing
