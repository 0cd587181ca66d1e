#pragma once
// Lookups the way the browser-control tests make them: web-browsing mode, an address typed into
// the box, Enter; and the served pages they look up.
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

}  // namespace tavrin::testing
