#pragma once
// The page inside a browser pane. While silent it answers everything that would otherwise open a
// dialog of the component's own with the safe default: alerts are dismissed, confirms and
// prompts cancelled, file pickers and logins cancelled. Whatever Silent says, permission requests
// are denied and certificate errors rejected: the panes have no one to ask, and an invalid
// certificate is never accepted. A page's console messages are the page's own affair and go
// nowhere: they quote the page's address, and with it what the user looked up.
#include <QWebEnginePage>

class QWebEngineProfile;

namespace tavrin::platform::qt {

class SilentPage final : public QWebEnginePage {
    Q_OBJECT
public:
    SilentPage(QWebEngineProfile* profile, QObject* parent);

    bool silent() const { return silent_; }
    void setSilent(bool silent) { silent_ = silent; }

protected:
    // No page ever gets a window of its own: returning none makes the component raise
    // newWindowRequested, which the pane turns into a navigation of its target pane.
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    bool silent_ = false;
};

}  // namespace tavrin::platform::qt
