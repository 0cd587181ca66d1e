/*
 * Supplies a script that logs a fixed marker to the console and the test that recognises it; both
 * use one constant, so they cannot drift apart.
 */
#include "platform/qt/PageFocusReport.h"

namespace tavrin::platform::qt {
namespace {

constexpr auto kReport = "tavrin:page-focused-a-field";

// Capturing, so that no handler of the page's own stops it first.
constexpr auto kSource = R"(document.addEventListener('selectionchange', () => {
    const e = document.activeElement;
    if (e && e !== document.body && e !== document.documentElement) console.debug('%1');
}, true);)";

}  // namespace

QWebEngineScript PageFocusScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("tavrin-page-focus"));
    // Injected this early, the listener is in place before the page can move its selection.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QString::fromLatin1(kSource).arg(QLatin1String(kReport)));
    return script;
}

// Compares the whole message, so longer text containing the marker does not match.
bool IsPageFocusReport(const QString& message) { return message == QLatin1String(kReport); }

}  // namespace tavrin::platform::qt
