/*
 * Answers by itself the questions a web engine page would put to a user, and turns events in the
 * page into signals for its owner. The constructor wires fixed refusals to the engine's request
 * signals, whatever silent_ says, while the dialog and file-choosing overrides read silent_ at
 * each call. Navigations pass through acceptNavigationRequest, which separates addresses the pane
 * loads from those for an outside program and settles the latter by the rule setOutsidePrograms
 * last stored.
 */
#include "platform/qt/SilentPage.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

#include "platform/qt/DesktopOpen.h"
#include "platform/qt/PageEscapeReport.h"
#include "platform/qt/PageFocusReport.h"
#include "platform/qt/PaneAddress.h"
#include "platform/qt/RendererWatchdog.h"

namespace tavrin::platform::qt {
namespace {

// The component asks before leaving a page that has a beforeunload handler through
// javaScriptConfirm, with this text of its own. Leaving is always allowed: a pane must follow
// every Navigate it is given.
bool IsLeavePageQuestion(const QString& msg) {
    // The text must match the component's own, letter for letter, and is looked up in its
    // translation context so that a translated question matches too. On a mismatch
    // javaScriptConfirm would treat it as a page's ordinary question, and a silent pane would
    // refuse to leave.
    return msg ==
           QCoreApplication::translate(
               "QWebEnginePage",
               "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

// A null authenticator is how Qt WebEngine is told to give the login up.
void CancelLogin(QAuthenticator* authenticator) { *authenticator = QAuthenticator(); }

}  // namespace

SilentPage::SilentPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::certificateError,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::authenticationRequired,
            [](const QUrl&, QAuthenticator* authenticator) { CancelLogin(authenticator); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired,
            [](const QUrl&, QAuthenticator* authenticator, const QString&) {
                CancelLogin(authenticator);
            });
    connect(this, &QWebEnginePage::selectClientCertificate,
            [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::quotaRequested,
            [](QWebEngineQuotaRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    // Sends the rule already held through the setter, so the engine's scheme policy agrees with
    // outsidePrograms_ from the start.
    setOutsidePrograms(outsidePrograms_, {});
}

void SilentPage::setOutsidePrograms(OutsidePrograms rule, QStringList launchedSchemes) {
    outsidePrograms_ = rule;
    launchedSchemes_ = std::move(launchedSchemes);
    // A page's own jump to such an address (location = "ssh://...") never reaches
    // acceptNavigationRequest on its way in; the component asks it only just before it would
    // launch, and only when its policy lets it go that far.
    settings()->setUnknownUrlSchemePolicy(rule == OutsidePrograms::Refused
                                              ? QWebEngineSettings::DisallowUnknownUrlSchemes
                                              : QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

bool SilentPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!OpensAnOutsideProgram(url)) {
        const bool accepted = QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        // Tells the user's own moves from loads the program asked for, which Qt reports as typed.
        // A link clicked in the main frame emits userNavigationAccepted; the same click in a
        // subframe, or a redirect, is accepted without either signal.
        const bool chosen = type == NavigationTypeBackForward ||
                            type == NavigationTypeLinkClicked ||
                            type == NavigationTypeFormSubmitted;
        if (accepted && isMainFrame && chosen) emit userNavigationAccepted();
        if (accepted && isMainFrame && type == NavigationTypeTyped)
            emit requestedNavigationAccepted(url);
        return accepted;
    }
    switch (outsidePrograms_) {
        case OutsidePrograms::Refused: return false;
        case OutsidePrograms::Asked: emit outsideProgramAsked(url); return false;
        case OutsidePrograms::Launched:
            // Launched here, not by the component: it would start the desktop's opener in this
            // process's environment, with the settings the program made for itself.
            if (launchedSchemes_.contains(url.scheme(), Qt::CaseInsensitive)) OpenOnTheDesktop(url);
            return false;
    }
    return false;
}

QWebEnginePage* SilentPage::createWindow(WebWindowType) { return nullptr; }

// An empty list tells the engine that no file was chosen, as if the dialog had been cancelled.
QStringList SilentPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                                    const QStringList& acceptedMimeTypes) {
    if (silent_) return {};
    return QWebEnginePage::chooseFiles(mode, oldFiles, acceptedMimeTypes);
}

void SilentPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    if (!silent_) QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool SilentPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    // Must come before the silent_ test, whose false would keep a silent pane on the old page.
    if (IsLeavePageQuestion(msg)) return true;
    if (silent_) return false;
    return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

// When silent, the script sees a cancelled prompt, and result is left untouched.
bool SilentPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                  const QString& defaultValue, QString* result) {
    if (silent_) return false;
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

// Reports are recognised by message text alone. Other messages are dropped, since the base class
// is not called.
void SilentPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                          int, const QString&) {
    if (IsPageFocusReport(message))
        emit pageFocusReported();
    else if (IsPageEscapeReport(message))
        emit pageEscapeReported();
    else if (RendererWatchdog::IsDocumentStartReport(message))
        emit documentStarted();
}

}  // namespace tavrin::platform::qt
