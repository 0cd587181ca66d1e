#pragma once
// What the tests read from and do to a browser pane's page from outside: its text, a script's
// result, its title, a user's click, and killing its renderer process as the system would (out
// of memory, a crash).
#include <QPoint>
#include <QString>
#include <QVariant>

class QWebEnginePage;
class QWebEngineView;

namespace tavrin::testing {

// The text the page shows, waited for; empty if the page does not answer in time.
QString PageText(QWebEnginePage* page);

// The result of a script run in the page, waited for; invalid if none comes in time.
QVariant ScriptResult(QWebEnginePage* page, const QString& script);

// Waits until the page shown has this title.
bool WaitForTitle(QWebEngineView* view, const QString& title, int timeoutMs = 15000);

// Clicks into the page at `at` until the page has seen a click. The component drops input for a
// moment after a page arrives (some hundred milliseconds on a virtual display), so the first
// clicks may be lost; where a second click would matter, warm up on a spot where clicking does
// nothing.
bool ClickIntoPage(QWebEngineView* view, QPoint at = QPoint(50, 50));

// The renderer process of the view's page, or 0 while it has none.
qint64 RendererPid(QWebEngineView* view);

// Kills the view's renderer (waiting for one to exist) with SIGKILL and waits until the
// component has reported it gone; false if no renderer came or no report did.
bool KillRenderer(QWebEngineView* view);

}  // namespace tavrin::testing
