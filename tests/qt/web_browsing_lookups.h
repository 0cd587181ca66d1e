#pragma once
// Lookups the way the browser-control tests make them: web-browsing mode, an address typed into
// the box, Enter; and the served pages they look up.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWebEngineView>

#include "query/ModeCatalogue.h"
#include "support/LoopbackServer.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"

namespace tavrin::testing {

// Puts the window in web-browsing mode with the keyboard in the box.
inline void StartBrowsing(RealWindow& w) {
    w.form1.Combo1.SetListIndex(query::kWebBrowsing);
    w.text1()->setFocus();
}

// Types `address` over what the box holds and presses Enter.
inline void LookUp(RealWindow& w, const QString& address) {
    w.text1()->selectAll();
    Type(w.text1(), address);
    QTest::keyClick(w.text1(), Qt::Key_Return);
}

// A page whose title is `title` and whose text holds it.
inline QByteArray TitledPage(const QByteArray& title) {
    return "<title>" + title + "</title><p>" + title + "</p>";
}

// The real window in web-browsing mode, a loopback server for the pages it looks up, and the
// main pane that shows them.
class BrowsingWindow : public ::testing::Test {
protected:
    void SetUp() override { StartBrowsing(w); }

    // Serves a page titled `title` at /<title>, looks it up and waits for the main pane to show it.
    bool Visit(const QByteArray& title) {
        const QString path = QStringLiteral("/") + QString::fromLatin1(title);
        server.Serve(path, TitledPage(title));
        LookUp(w, server.Url(path));
        return WaitForTitle(pane, QString::fromLatin1(title));
    }

    RealWindow w;
    LoopbackServer server;
    QWebEngineView* pane = w.view("WebBrowser1");
};

}  // namespace tavrin::testing
