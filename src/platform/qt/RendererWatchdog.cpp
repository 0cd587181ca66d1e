#include "platform/qt/RendererWatchdog.h"

#include <QHash>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <sys/types.h>
#include <csignal>

namespace tavrin::platform::qt {
namespace {

// The renderers ended for not answering, shared by the panes' watchdogs: whichever pane found
// the renderer stuck, every pane hears of its end, and of the page thought to have hung it.
QHash<qint64, const QWebEnginePage*>& Stuck() {
    static QHash<qint64, const QWebEnginePage*> pids;
    return pids;
}

constexpr auto kDocumentStartReport = "tavrin:document-started";

// For each renderer, the page that last started a document or finished a load in it.
QHash<qint64, QPointer<QWebEnginePage>>& LastLoaded() {
    static QHash<qint64, QPointer<QWebEnginePage>> pages;
    return pages;
}

}  // namespace

RendererWatchdog::RendererWatchdog(QWebEnginePage* page) : QObject(page), page_(page) {
    patience_.setSingleShot(true);
    patience_.setInterval(kPatience);
    answer_.setSingleShot(true);
    answer_.setInterval(kAnswerBound);
    connect(&patience_, &QTimer::timeout, this, [this] { Ask(); });
    connect(&answer_, &QTimer::timeout, this, [this] { EndRenderer(); });
    // Only a working renderer finishes a load. A failed load may have failed in the network
    // alone, and the address changes before the renderer has seen anything of it.
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok) return;
        Alive();
        RanLast();
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] { Alive(); });
}

QWebEngineScript RendererWatchdog::DocumentStartScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("tavrin-document-start"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(
        QStringLiteral("console.debug('%1');").arg(QLatin1String(kDocumentStartReport)));
    return script;
}

bool RendererWatchdog::IsDocumentStartReport(const QString& message) {
    return message == QLatin1String(kDocumentStartReport);
}

void RendererWatchdog::DocumentStarted() { RanLast(); }

void RendererWatchdog::RanLast() {
    // The pane's own html (its fallback, its pages saying why) runs no script of a stranger's.
    const QString scheme = page_->url().scheme();
    if (scheme == u"data" || scheme == u"about") return;
    if (const qint64 pid = page_->renderProcessPid(); pid > 0) LastLoaded()[pid] = page_;
}

void RendererWatchdog::Watch() {
    watching_ = true;
    answer_.stop();
    patience_.start();
}

void RendererWatchdog::Stop() {
    watching_ = false;
    patience_.stop();
    answer_.stop();
}

bool RendererWatchdog::EndedAsStuck(qint64 pid) { return pid > 0 && Stuck().contains(pid); }

bool RendererWatchdog::HungBy(qint64 pid, const QWebEnginePage* page) {
    return EndedAsStuck(pid) && page && Stuck().value(pid) == page;
}

void RendererWatchdog::Ask() {
    if (!watching_ || page_->renderProcessPid() <= 0) return;
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [self = QPointer<RendererWatchdog>(this)](const QVariant&) {
                             if (self) self->Alive();
                         });
    answer_.start();
}

void RendererWatchdog::EndRenderer() {
    const qint64 pid = page_->renderProcessPid();
    if (!watching_ || pid <= 0) return;
    watching_ = false;
    // Another pane's watchdog may have ended it a moment ago, its end not yet reported.
    if (!Stuck().contains(pid)) Stuck().insert(pid, LastLoaded().take(pid).data());
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace tavrin::platform::qt
