#pragma once
// Pages that ask for a new window, each way a page can, when the user clicks the lower half of
// their first 100 pixels (the upper half, where a click does nothing, takes the first click):
// /opener by script, /popup by script with a popup's features, /links by a target=_blank link.
// Each asks for a page of its own title: /opened, or /linked for the link. /unasked asks for
// /opened by itself, with no click: as it loads, and every 200 ms after.
#include <QByteArray>
#include <QTest>
#include <QWebEngineView>

#include "support/LoopbackServer.h"
#include "support/PageProbe.h"

namespace tavrin::testing {

inline void ServeNewWindowPages(LoopbackServer& server) {
    const QByteArray top = R"html(<style>html, body, a, div { margin: 0; }</style>
        <div style="height: 50px">nothing</div>)html";
    server.Serve("/opener", "<title>opener</title>" + top + R"html(
        <div onclick="window.open('/opened')" style="height: 50px">new window</div>)html");
    server.Serve("/popup", "<title>popup</title>" + top + R"html(
        <div onclick="window.open('/opened', 'x', 'width=300,height=300')"
             style="height: 50px">popup</div>)html");
    server.Serve("/links", "<title>links</title>" + top + R"html(
        <a href="/linked" target="_blank" style="display: block; width: 100%; height: 50px">new window</a>)html");
    server.Serve("/unasked", QByteArray(R"html(<title>unasked</title><script>
        window.open('/opened', 'x', 'width=300,height=300');
        setInterval(() => window.open('/opened'), 200);</script>)html"));
    server.Serve("/opened", QByteArray("<title>opened</title>"));
    server.Serve("/linked", QByteArray("<title>linked</title>"));
}

// Clicks where the page asks for its new window, as the user does.
inline bool ClickToOpen(QWebEngineView* view) {
    if (!ClickIntoPage(view, QPoint(20, 10))) return false;
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 70));
    return true;
}

}  // namespace tavrin::testing
