#include "platform/qt/QtWebBrowser.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <chrono>

#include "platform/qt/DeferredView.h"
#include "platform/qt/PaneRecoveryBudget.h"
#include "platform/qt/SilentPage.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

// A renderer that dies more often than this is left dead until the next Navigate.
constexpr int kMaxRecoveries = 3;
constexpr std::chrono::seconds kRecoveryWindow{60};

// Run in the page's own world after a load: has the page focused something other than itself?
constexpr auto kPageFocusedAnElement = R"((() => {
    const e = document.activeElement;
    return !!e && e !== document.body && e !== document.documentElement;
})())";

// A lone surrogate is no character. QUrl would send it as the UTF-8 of the surrogate itself,
// bytes no server can decode; a browser's address bar sends U+FFFD, as UTF8EncodeURI does.
QString WithoutLoneSurrogates(QString text) {
    if (text.isValidUtf16()) return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

}  // namespace

struct QtWebBrowser::Impl {
    explicit Impl(QtWebBrowser& owner) : pane(owner), recoveries(kMaxRecoveries, kRecoveryWindow) {}

    QtWebBrowser& pane;
    QPointer<DeferredView> view;
    SilentPage* page = nullptr;
    QString location;
    QUrl requested;
    WebBrowser* newWindowTarget = nullptr;
    QString fallbackAddress;
    QString fallbackHtml;
    bool hasFallback = false;
    bool followPageFocus = true;
    // A load of `location` has been started and has not ended yet.
    bool awaitingLoad = false;
    bool showingFallback = false;
    bool hasFocus = false;
    PaneRecoveryBudget recoveries;

    bool FallbackApplies() const { return hasFallback && location == fallbackAddress; }

    void LoadLocation() {
        // Where a fallback stands ready, the component's own error page would only flash first.
        page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, !FallbackApplies());
        showingFallback = false;
        awaitingLoad = true;
        requested = QUrl::fromUserInput(WithoutLoneSurrogates(location));
        view->Start();
        view->load(requested);
    }

    void ShowFallback() {
        showingFallback = true;
        awaitingLoad = false;
        // No base address: nothing in the html can make the pane fetch anything.
        page->setHtml(fallbackHtml, QUrl());
    }

    void OnLoadingChanged(const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus:
            case QWebEngineLoadingInfo::LoadStoppedStatus:
                return;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                awaitingLoad = false;
                FollowPageFocus();
                return;
            case QWebEngineLoadingInfo::LoadFailedStatus:
                // The host check keeps a late failure of an earlier address from replacing a
                // navigation that has already started.
                if (awaitingLoad && FallbackApplies() && info.url().host() == requested.host())
                    ShowFallback();
                awaitingLoad = false;
                return;
        }
    }

    void FollowPageFocus() {
        if (!followPageFocus || hasFocus || !view->isVisible() || !view->isActiveWindow()) return;
        page->runJavaScript(QString::fromLatin1(kPageFocusedAnElement), QWebEngineScript::ApplicationWorld,
                            [view = view, this](const QVariant& focused) {
                                if (view && focused.toBool() && !hasFocus && view->isActiveWindow())
                                    view->setFocus(Qt::OtherFocusReason);
                            });
    }

    // Focus moving within the pane's window; focus leaving for another window (a popup, a
    // dialog, another program) and coming back is no new gain.
    void OnFocusChanged(QWidget* now) {
        if (!now || now->window() != view->window()) return;
        const bool inPane = now == view || view->isAncestorOf(now);
        if (inPane == hasFocus) return;
        hasFocus = inPane;
        if (inPane) Raise(pane.events.GotFocus);
    }

    void OnRendererGone(QWebEnginePage::RenderProcessTerminationStatus status) {
        if (status == QWebEnginePage::NormalTerminationStatus) return;
        if (!recoveries.Allow(PaneRecoveryBudget::Clock::now())) return;
        // Not from inside the component's own notification. An address with a fallback that
        // still cannot be loaded brings the fallback back.
        QTimer::singleShot(0, view, [this] {
            if (!location.isEmpty()) LoadLocation();
        });
    }

    void OnNewWindow(const QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        if (url.isEmpty()) return;
        WebBrowser& target = newWindowTarget ? *newWindowTarget : pane;
        target.Navigate(url.toString(QUrl::FullyEncoded).toStdU16String());
    }
};

QtWebBrowser::QtWebBrowser(const ControlDesign& design, QWidget* parent, QWebEngineProfile* profile)
    : WebBrowser(design), impl_(std::make_unique<Impl>(*this)) {
    Impl& d = *impl_;
    d.view = new DeferredView(parent);
    d.page = new SilentPage(profile, d.view);
    d.page->setSilent(Silent());
    d.view->setPage(d.page);
    d.view->setObjectName(QString::fromStdString(design.name));
    d.view->setGeometry(ToPixels(Rect()));
    d.view->setVisible(Visible());

    QObject::connect(d.page, &QWebEnginePage::loadingChanged, d.view,
                     [&d](const QWebEngineLoadingInfo& info) { d.OnLoadingChanged(info); });
    QObject::connect(d.page, &QWebEnginePage::renderProcessTerminated, d.view,
                     [&d](QWebEnginePage::RenderProcessTerminationStatus status, int) { d.OnRendererGone(status); });
    QObject::connect(d.page, &QWebEnginePage::newWindowRequested, d.view,
                     [&d](QWebEngineNewWindowRequest& request) { d.OnNewWindow(request); });
    QObject::connect(qApp, &QApplication::focusChanged, d.view,
                     [&d](QWidget*, QWidget* now) { d.OnFocusChanged(now); });
}

QtWebBrowser::~QtWebBrowser() { delete impl_->view; }

void QtWebBrowser::Navigate(std::u16string_view URL) {
    impl_->location = QString::fromUtf16(URL.data(), static_cast<qsizetype>(URL.size()));
    impl_->recoveries.Reset();
    impl_->LoadLocation();
}

void QtWebBrowser::Refresh() {
    Impl& d = *impl_;
    if (d.showingFallback || d.awaitingLoad || d.view->url().isEmpty()) {
        if (!d.location.isEmpty()) d.LoadLocation();
        return;
    }
    // reload() revalidates with the server (max-age=0), so the request always reaches it.
    d.view->reload();
}

void QtWebBrowser::SetSilent(bool silent) {
    WebBrowser::SetSilent(silent);
    impl_->page->setSilent(silent);
}

std::u16string QtWebBrowser::LocationURL() const { return impl_->location.toStdU16String(); }

QWebEngineView* QtWebBrowser::view() const { return impl_->view; }

void QtWebBrowser::SetNewWindowTarget(WebBrowser* target) { impl_->newWindowTarget = target; }

void QtWebBrowser::SetFallback(std::u16string_view address, std::u16string_view html) {
    impl_->fallbackAddress = QString::fromUtf16(address.data(), static_cast<qsizetype>(address.size()));
    impl_->fallbackHtml = QString::fromUtf16(html.data(), static_cast<qsizetype>(html.size()));
    impl_->hasFallback = true;
}

void QtWebBrowser::SetFollowPageFocus(bool follow) { impl_->followPageFocus = follow; }

void QtWebBrowser::DeferPageToFirstNavigate() { impl_->view->Hold(); }

void QtWebBrowser::GeometryChanged() { impl_->view->setGeometry(ToPixels(Rect())); }

void QtWebBrowser::VisibilityChanged() { impl_->view->setVisible(Visible()); }

}  // namespace tavrin::platform::qt
