#include "platform/qt/PageEscapeReport.h"

namespace tavrin::platform::qt {
namespace {

constexpr auto kReport = "tavrin:page-left-escape-alone";

// Capturing on the window, so that no handler of the page's own stops it first; looked at again
// once the key's dispatch is over, when every handler has had its say.
constexpr auto kSource = R"(addEventListener('keydown', e => {
    if (e.key !== 'Escape' || e.isComposing) return;
    setTimeout(() => { if (!e.defaultPrevented) console.debug('%1'); });
}, true);)";

}  // namespace

QWebEngineScript PageEscapeScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("tavrin-page-escape"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // The keyboard may be in a frame of the page.
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QString::fromLatin1(kSource).arg(QLatin1String(kReport)));
    return script;
}

bool IsPageEscapeReport(const QString& message) { return message == QLatin1String(kReport); }

}  // namespace tavrin::platform::qt
