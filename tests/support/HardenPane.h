#pragma once
// What the hardening tests read from and do to a browser pane of the real window from outside:
// its page's text, and killing its renderer process as the system would (out of memory, a crash).
#include <QString>
#include <QVariant>

class QWebEnginePage;
class QWebEngineView;

namespace tavrin::testing {

// The text the page shows, waited for; empty if the page does not answer in time.
QString PageText(QWebEnginePage* page);

// The result of a script run in the page, waited for; invalid if none comes in time.
QVariant ScriptResult(QWebEnginePage* page, const QString& script);

// The renderer process of the view's page, or 0 while it has none.
qint64 RendererPid(QWebEngineView* view);

// Kills the view's renderer (waiting for one to exist) with SIGKILL and waits until the
// component has reported it gone; false if no renderer came or no report did.
bool KillRenderer(QWebEngineView* view);

}  // namespace tavrin::testing
