#include "platform/qt/PageEscapeReport.h"

#include <QApplication>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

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

void WatchForPageEscapes(QWebEngineView* view) {
    const QString source = QString::fromLatin1(kSource).arg(QLatin1String(kReport));
    QPointer<QWebEngineView> pane(view);
    const auto keyboardInPane = [pane] {
        const QWidget* focus = QApplication::focusWidget();
        return pane && focus && (focus == pane || pane->isAncestorOf(focus));
    };
    const auto watch = [pane, source] {
        if (pane) pane->page()->runJavaScript(source, QWebEngineScript::ApplicationWorld);
    };
    // An Esc goes into the page only while the keyboard is there. Each web page gets the watch as
    // its document arrives (a new one shows its address, a reload reports its progress, and so
    // does a page that never ends loading); the built-in pages, the instructions at start-up
    // among them, only when the keyboard comes into the pane, so that the start runs nothing.
    QObject::connect(qApp, &QApplication::focusChanged, view, [=](QWidget* old, QWidget* now) {
        const bool wasIn = pane && old && (old == pane || pane->isAncestorOf(old));
        if (!wasIn && now && keyboardInPane()) watch();
    });
    const auto arrived = [=] {
        if (!pane) return;
        const QString scheme = pane->url().scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || keyboardInPane())
            watch();
    };
    QWebEnginePage* page = view->page();
    QObject::connect(page, &QWebEnginePage::urlChanged, view, arrived);
    QObject::connect(page, &QWebEnginePage::loadProgress, view, arrived);
    QObject::connect(page, &QWebEnginePage::loadFinished, view, arrived);
}

bool IsPageEscapeReport(const QString& message) { return message == QLatin1String(kReport); }

}  // namespace tavrin::platform::qt
