#include "platform/qt/PageEscapeReport.h"

#include <QWebEnginePage>
#include <QWebEngineScript>

namespace tavrin::platform::qt {
namespace {

constexpr auto kReport = "tavrin:page-left-escape-alone";

// Once a document. Capturing on the window, so that no handler of the page's own stops it first;
// looked at again once the key's dispatch is over, when every handler has had its say.
constexpr auto kSource = R"(if (!window.tavrinWatchesEscape) {
    window.tavrinWatchesEscape = true;
    addEventListener('keydown', e => {
        if (e.key !== 'Escape' || e.isComposing) return;
        setTimeout(() => { if (!e.defaultPrevented) console.debug('%1'); });
    }, true);
})";

}  // namespace

void WatchForPageEscapes(QWebEnginePage* page) {
    const QString source = QString::fromLatin1(kSource).arg(QLatin1String(kReport));
    const auto watch = [page, source] {
        page->runJavaScript(source, QWebEngineScript::ApplicationWorld);
    };
    // A new document shows its address (a reload keeps it, but reports its progress), and a
    // page that never ends loading reports progress while it comes in.
    QObject::connect(page, &QWebEnginePage::urlChanged, page, watch);
    QObject::connect(page, &QWebEnginePage::loadProgress, page, watch);
    QObject::connect(page, &QWebEnginePage::loadFinished, page, watch);
}

bool IsPageEscapeReport(const QString& message) { return message == QLatin1String(kReport); }

}  // namespace tavrin::platform::qt
