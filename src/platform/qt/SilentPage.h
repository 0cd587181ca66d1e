#pragma once
// The page inside a browser pane. While silent it answers everything that would otherwise open a
// dialog of the component's own with the safe default: alerts are dismissed, confirms and
// prompts cancelled, file pickers and logins cancelled. Whatever Silent says, permission requests
// are denied and certificate errors rejected: the panes have no one to ask, and an invalid
// certificate is never accepted. A page's console messages are the page's own affair and go
// nowhere (only the pane's own focus and document reports are heard): they quote the page's
// address, and with it what the user looked up. An address only an outside program can open
// (mailto:, ssh:, vscode: ...) is never handed to one behind the user's back: by the page's rule it
// is refused, asked about, or launched.
#include <QWebEnginePage>

#include "platform/Controls.h"

class QWebEngineProfile;

namespace tavrin::platform::qt {

class SilentPage final : public QWebEnginePage {
    Q_OBJECT
public:
    SilentPage(QWebEngineProfile* profile, QObject* parent);

    bool silent() const { return silent_; }
    void setSilent(bool silent) { silent_ = silent; }

    // Refused: never launched. Asked: outsideProgramAsked is raised, the page stays where it
    // is. Launched: of `launchedSchemes` only, handed to the desktop (OpenOnTheDesktop).
    using OutsidePrograms = WebBrowser::OutsidePrograms;
    void setOutsidePrograms(OutsidePrograms rule, QStringList launchedSchemes);
    OutsidePrograms outsidePrograms() const { return outsidePrograms_; }

signals:
    void outsideProgramAsked(const QUrl& url);
    // The pane's own script saw the page put the caret into a field (PageFocusReport).
    void pageFocusReported();
    // The pane's own script saw an Esc that the page left alone (PageEscapeReport).
    void pageEscapeReported();
    // The pane's own script saw a new document of the main frame start (RendererWatchdog).
    void documentStarted();
    // The user (back, forward, a link, a form) took the main frame somewhere of their own.
    void userNavigationAccepted();
    // The component has started a load of the main frame that the pane asked for (load()):
    // its request goes out now.
    void requestedNavigationAccepted(const QUrl& url);

protected:
    // No page ever gets a window of its own: returning none makes the component raise
    // newWindowRequested, which the pane turns into a navigation of its target pane.
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool silent_ = false;
    OutsidePrograms outsidePrograms_ = OutsidePrograms::Refused;
    QStringList launchedSchemes_;
};

}  // namespace tavrin::platform::qt
