#include "platform/qt/RendererWatchdog.h"

#include <QPointer>
#include <QSet>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <csignal>
#include <sys/types.h>

namespace tavrin::platform::qt {
namespace {

// The renderers ended for not answering, shared by the panes' watchdogs: whichever pane found
// the renderer stuck, every pane hears of its end.
QSet<qint64>& Stuck() {
    static QSet<qint64> pids;
    return pids;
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
        if (ok) Alive();
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] { Alive(); });
}

void RendererWatchdog::Watch() {
    watching_ = true;
    answer_.stop();
    patience_.start();
}

bool RendererWatchdog::EndedAsStuck(qint64 pid) { return pid > 0 && Stuck().contains(pid); }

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
    Stuck().insert(pid);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace tavrin::platform::qt
