#pragma once
// Ends a renderer that stops answering while a pane waits for a page the window asked for. The
// panes share one renderer process, so one page looping for ever (while(true){}) would leave
// every later lookup requested but never shown. When a load the window asked for has not
// finished after a while, the page is asked a trivial script; a renderer that answers neither
// that nor shows any other sign of life within a bound is killed, and the panes recover as after
// a crash.
#include <QObject>
#include <QTimer>
#include <QWebEngineScript>
#include <chrono>

class QWebEnginePage;

namespace tavrin::platform::qt {

class RendererWatchdog final : public QObject {
public:
    // How long a load may take before the page is asked, and how long the answer may take: a
    // renderer still starting on a busy machine answers within that.
    static constexpr std::chrono::milliseconds kPatience{3000};
    static constexpr std::chrono::milliseconds kAnswerBound{5000};

    explicit RendererWatchdog(QWebEnginePage* page);

    // A load the window asked for has started.
    void Watch();
    // The pane waits for nothing more (its load failed and left it empty): nothing to watch.
    void Stop();
    // True when the renderer with this pid was ended by a watchdog for not answering: the
    // panes then recover more sparingly than after a crash.
    static bool EndedAsStuck(qint64 pid);
    // True when this page is the one thought to have hung that renderer: of the pages it ran,
    // the last to start a document or finish a load. (The pages of one renderer share its
    // thread, so none of them answers once one loops; a page looping from its load on is the
    // last to have started one, and may never have said that its load finished.)
    static bool HungBy(qint64 pid, const QWebEnginePage* page);

    // A script of the pane's own, in a world the page's scripts cannot reach, that reports each
    // new document of the main frame as a console message, sent before any script of the page
    // can run; and whether a console message is that report.
    static QWebEngineScript DocumentStartScript();
    static bool IsDocumentStartReport(const QString& message);
    // The page reported a new document: its renderer ran it last.
    void DocumentStarted();

private:
    void RanLast();
    void Ask();
    void Alive() { watching_ = false; }
    void EndRenderer();

    QWebEnginePage* page_;
    QTimer patience_;
    QTimer answer_;
    bool watching_ = false;
};

}  // namespace tavrin::platform::qt
