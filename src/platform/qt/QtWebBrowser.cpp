#include "platform/qt/QtWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/qt/DeferredView.h"
#include "platform/qt/DialogGuard.h"
#include "platform/qt/ExternalProgramBar.h"
#include "platform/qt/OutOfSight.h"
#include "platform/qt/PageFocusReport.h"
#include "platform/qt/PaneAddress.h"
#include "platform/qt/PaneRecoveryBudget.h"
#include "platform/qt/RendererWatchdog.h"
#include "platform/qt/SilentPage.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

// A renderer that dies more often than this is left dead until the next Navigate.
constexpr int kMaxRecoveries = 3;
constexpr std::chrono::seconds kRecoveryWindow{60};
// How long after an earlier page ends a later load must be under way, or count as dropped.
constexpr std::chrono::milliseconds kDroppedLoadCheck{250};
// What a pane whose fallback is empty shows.
constexpr char kBlankPage[] = "about:blank";

// Run in the pane's own world: has the page focused something other than itself?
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
    // Addresses whose loads were still under way when a later one was asked for.
    QList<QUrl> superseded;
    // The pane's own page (fallback, refusal) was still showing, its load perhaps under way, when
    // the window asked for a load: that page's end is no end of the load asked for.
    bool ownPageSuperseded = false;
    // The load of `requested` was started again once after the component dropped it.
    bool reissued = false;
    // The component took up the load of `requested`: it was not dropped.
    bool requestedStarted = false;
    WebBrowser* newWindowTarget = nullptr;
    bool dropNewWindows = false;
    RendererWatchdog* watchdog = nullptr;
    // Made when the pane first asks about an outside program.
    QPointer<ExternalProgramBar> bar;
    // The renderer the page runs in, kept past its end to tell how it ended.
    qint64 rendererPid = 0;
    // The window's last request was a Navigate whose page has not been shown yet.
    bool navigateWaiting = false;
    // A document of the page has started since the window's last Navigate: a renderer stuck in
    // this pane's page is then stuck in the page that Navigate asked for.
    bool documentSinceNavigate = false;
    // The load after a renderer's end is the pane's own doing: its page may not take the focus.
    bool recovering = false;
    // This pane's page was found to have hung the renderer: Refresh loads nothing until the
    // recovery budget renews, so that a page looping for ever (the counter page is asked again
    // at every key) cannot stall every later lookup.
    bool heldAfterHang = false;
    // Kept out of the user's sight (the counter pane): a page saying why would go unseen.
    bool outOfSight = false;
    // The page shown may still take the focus: once per load, and not after a recovery.
    bool pageMayTakeFocus = false;
    QString fallbackAddress;
    QString fallbackHtml;
    bool hasFallback = false;
    bool followPageFocus = true;
    // A load of `location` has been started and has not ended yet.
    bool awaitingLoad = false;
    bool showingFallback = false;
    bool hasFocus = false;
    // Loads wait until the pane has been shown; the one asked for meanwhile, and whether the
    // window asked for it, runs from the event loop after the show.
    bool waitForShow = false;
    std::optional<bool> heldLoad;
    PaneRecoveryBudget recoveries;

    bool FallbackApplies() const { return hasFallback && location == fallbackAddress; }

    // `asked`: the window asked for this load (Navigate, Refresh), not the pane's recovery.
    void LoadLocation(bool asked) {
        if (waitForShow) {
            heldLoad = heldLoad.value_or(false) || asked;
            return;
        }
        heldLoad.reset();
        if (bar) bar->Withdraw();
        if (awaitingLoad) superseded << requested;
        ownPageSuperseded = ownPageSuperseded || showingFallback;
        showingFallback = false;
        requested = QUrl::fromUserInput(WithoutLoneSurrogates(location));
        if (const Refusal refusal = RefusalOf(requested); refusal != Refusal::None) {
            ShowOwnPage(RefusalPage(refusal, location));
            return;
        }
        if (OpensAnOutsideProgram(requested) &&
            page->outsidePrograms() == SilentPage::OutsidePrograms::Asked) {
            ShowOwnPage(OutsideProgramPage(location));
            AskAboutOutsideProgram(requested);
            return;
        }
        // Where a fallback stands ready, the component's own error page would only flash first.
        page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, !FallbackApplies());
        awaitingLoad = true;
        requestedStarted = false;
        view->Start();
        view->load(requested);
        if (asked) watchdog->Watch();
    }

    // A page of the pane's own in place of one it will not load; Refresh looks again.
    void ShowOwnPage(const QString& html) {
        view->Start();
        showingFallback = true;
        awaitingLoad = false;
        page->setHtml(html, QUrl());
        if (navigateWaiting) watchdog->Watch();
    }

    void AskAboutOutsideProgram(const QUrl& url) {
        if (page->outsidePrograms() != SilentPage::OutsidePrograms::Asked) return;
        if (!bar) bar = new ExternalProgramBar(view);
        bar->Ask(url);
    }

    void ShowFallback() {
        showingFallback = true;
        awaitingLoad = false;
        if (fallbackHtml.isEmpty()) {
            // With the component's error page off, a failed load leaves the page before it in
            // place: a pane already empty stays so with no load of its own, which would take the
            // renderer from the other panes' pages (the counter pane fails at every key).
            if (ShowsNothing()) {
                // Nothing more to wait for: asking the page whether its renderer still answers
                // would give the page a script context for nothing.
                navigateWaiting = false;
                watchdog->Stop();
                return;
            }
            page->setUrl(QUrl(QString::fromLatin1(kBlankPage)));
        } else {
            // No base address: nothing in the html can make the pane fetch anything.
            page->setHtml(fallbackHtml, QUrl());
        }
        // Still the load the window asked for: the html, too, needs a renderer that answers.
        if (navigateWaiting) watchdog->Watch();
    }

    bool ShowsNothing() const {
        const QUrl shown = page->url();
        return shown.isEmpty() || shown == QUrl(QString::fromLatin1(kBlankPage));
    }

    static bool SameAddress(const QUrl& a, const QUrl& b) {
        return a.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded) ==
               b.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    }

    // The address the component loads for the one asked for: the component writes a host's
    // empty path as "/", which QUrl::fromUserInput leaves out.
    static bool SameTarget(const QUrl& loaded, const QUrl& asked) {
        QUrl rooted = asked;
        if (rooted.path().isEmpty() && !rooted.host().isEmpty())
            rooted.setPath(QStringLiteral("/"));
        return SameAddress(loaded, rooted);
    }

    // A load asked for while the one before was about to show its page can be dropped by the
    // component: that earlier page then ends loading, shown, and the later request never leaves.
    // Its end is no end of ours. Ours is started again only if the component never took it up a
    // moment later (it may post it): an earlier page can also end while our request is out and
    // its page not yet in (a large page the renderer is still taking in), and the component then
    // says it is idle; loading ours again would ask the server twice.
    bool EndedAnEarlierLoad(const QWebEngineLoadingInfo& info) {
        if (!awaitingLoad || SameAddress(info.url(), requested)) return false;
        // The pane's own pages are shown from html, as data: documents; no address it loads is one.
        const bool earlier =
            (ownPageSuperseded && info.url().scheme() == QLatin1String("data")) ||
            std::any_of(superseded.cbegin(), superseded.cend(),
                        [&](const QUrl& url) { return SameAddress(info.url(), url); });
        if (!earlier) return false;
        QTimer::singleShot(kDroppedLoadCheck, view, [this] {
            if (!awaitingLoad || requestedStarted || page->isLoading() ||
                std::exchange(reissued, true))
                return;
            LoadLocation(false);
        });
        return true;
    }

    void OnLoadingChanged(const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus && EndedAnEarlierLoad(info))
            return;
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus) {
            superseded.clear();
            ownPageSuperseded = false;
        }
        // The component does not always report a new renderer's pid after the last one ended.
        if (const qint64 pid = page->renderProcessPid(); pid > 0) rendererPid = pid;
        switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus: pageMayTakeFocus = !recovering; return;
            case QWebEngineLoadingInfo::LoadStoppedStatus: return;
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                awaitingLoad = false;
                navigateWaiting = false;
                if (!std::exchange(recovering, false)) FollowPageFocus();
                return;
            case QWebEngineLoadingInfo::LoadFailedStatus:
                // The host check keeps a late failure of an earlier address from replacing a
                // navigation that has already started.
                if (awaitingLoad && FallbackApplies() && info.url().host() == requested.host())
                    ShowFallback();
                else
                    navigateWaiting = false;
                awaitingLoad = false;
                recovering = false;
                return;
        }
    }

    // Asked when a load ends and whenever the page reports a caret in a field (PageFocusReport):
    // the page takes the keyboard once for each load.
    void FollowPageFocus() {
        if (!followPageFocus || !pageMayTakeFocus || hasFocus || !view->isVisible() ||
            !view->isActiveWindow())
            return;
        page->runJavaScript(QString::fromLatin1(kPageFocusedAnElement),
                            QWebEngineScript::ApplicationWorld,
                            [view = view, this](const QVariant& focused) {
                                if (!view || !focused.toBool() || !pageMayTakeFocus || hasFocus ||
                                    !view->isActiveWindow())
                                    return;
                                pageMayTakeFocus = false;
                                view->setFocus(Qt::OtherFocusReason);
                            });
    }

    // Focus moving within the pane's window; focus leaving for another window (a popup, a
    // dialog, another program) and coming back is no new gain.
    void OnFocusChanged(QWidget* old, QWidget* now) {
        if (!now || now->window() != view->window()) return;
        const bool inPane = now == view || view->isAncestorOf(now);
        // A pane that does not follow its page's focus never keeps the keyboard, whatever its
        // page or its renderer does: it goes straight back where it was.
        if (inPane && !followPageFocus && old && old->window() == view->window() && old != view &&
            !view->isAncestorOf(old)) {
            old->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (inPane == hasFocus) return;
        hasFocus = inPane;
        if (inPane) Raise(pane.events.GotFocus);
    }

    void OnRendererGone(QWebEnginePage::RenderProcessTerminationStatus status) {
        if (status == QWebEnginePage::NormalTerminationStatus) return;
        // A renderer ended for not answering may have been stuck in this pane's own page: only a
        // pane with a Navigate still to show loads again; the others wait for their next request,
        // so a page that loops for ever cannot take the renderer again at once. The pane whose
        // page hung it waits longer: its Refreshes load nothing until its budget renews.
        // A page that loops from its load on may never say that its load finished, its
        // Navigate still waiting: it is not loaded again either.
        const bool stuck = RendererWatchdog::EndedAsStuck(rendererPid);
        const bool hungIt = RendererWatchdog::HungBy(rendererPid, page);
        if (stuck && hungIt && navigateWaiting && documentSinceNavigate) navigateWaiting = false;
        const bool wasWaiting = navigateWaiting;
        if (stuck && !wasWaiting) {
            awaitingLoad = false;
            showingFallback = true;  // Refresh loads the address again
            if (hungIt) {
                recoveries.SpendAll(PaneRecoveryBudget::Clock::now());
                heldAfterHang = true;
                // Where the user looks, the page says why it is gone; not from inside the
                // component's own notification, and not over a lookup made meanwhile.
                if (!outOfSight)
                    QTimer::singleShot(0, view, [this] {
                        if (heldAfterHang) ShowOwnPage(StoppedPage(location));
                    });
            }
            return;
        }
        if (!recoveries.Allow(PaneRecoveryBudget::Clock::now())) return;
        // Not from inside the component's own notification. An address with a fallback that
        // still cannot be loaded brings the fallback back.
        QTimer::singleShot(0, view, [this, wasWaiting] {
            if (location.isEmpty()) return;
            recovering = true;
            LoadLocation(wasWaiting);
        });
    }

    void OnNewWindow(const QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        // Only a window the user asked for (a click, a key) takes the pane: one a page opens by
        // itself, as it loads or from a timer, would replace what the user looked up.
        if (dropNewWindows || url.isEmpty() || !request.isUserInitiated()) return;
        WebBrowser& target = newWindowTarget ? *newWindowTarget : pane;
        if (OpensAnOutsideProgram(url)) {
            // Every pane of this toolkit is a QtWebBrowser.
            static_cast<QtWebBrowser&>(target).impl_->AskAboutOutsideProgram(url);
            return;
        }
        if (!MayOpenAsNewWindow(url)) return;
        target.Navigate(url.toString(QUrl::FullyEncoded).toStdU16String());
    }
};

QtWebBrowser::QtWebBrowser(const ControlDesign& design, QWidget* parent, QWebEngineProfile* profile)
    : WebBrowser(design), impl_(std::make_unique<Impl>(*this)) {
    Impl& d = *impl_;
    d.view = new DeferredView(parent);
    d.page = new SilentPage(profile, d.view);
    d.page->setSilent(Silent());
    // Saving a page or a download would write under $HOME unasked: not offered, and refused.
    d.page->action(QWebEnginePage::SavePage)->setVisible(false);
    d.page->scripts().insert(PageFocusScript());
    d.page->scripts().insert(RendererWatchdog::DocumentStartScript());
    d.view->setPage(d.page);
    new DialogGuard(d.view);
    d.watchdog = new RendererWatchdog(d.page);
    d.view->setObjectName(QString::fromStdString(design.name));
    d.view->setGeometry(ToPixels(Rect()));
    d.view->setVisible(Visible());

    QObject::connect(d.page, &QWebEnginePage::loadingChanged, d.view,
                     [&d](const QWebEngineLoadingInfo& info) { d.OnLoadingChanged(info); });
    QObject::connect(d.page, &QWebEnginePage::renderProcessTerminated, d.view,
                     [&d](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                         d.OnRendererGone(status);
                     });
    QObject::connect(d.page, &QWebEnginePage::newWindowRequested, d.view,
                     [&d](QWebEngineNewWindowRequest& request) { d.OnNewWindow(request); });
    QObject::connect(qApp, &QApplication::focusChanged, d.view,
                     [&d](QWidget* old, QWidget* now) { d.OnFocusChanged(old, now); });
    QObject::connect(d.page, &QWebEnginePage::renderProcessPidChanged, d.view, [&d](qint64 pid) {
        if (pid > 0) d.rendererPid = pid;
    });
    QObject::connect(d.page, &SilentPage::pageFocusReported, d.view, [&d] { d.FollowPageFocus(); });
    QObject::connect(d.page, &SilentPage::documentStarted, d.view, [&d] {
        if (d.navigateWaiting) d.documentSinceNavigate = true;
        d.watchdog->DocumentStarted();
    });
    // Where the user went replaces what the window asked for: an earlier page ending then is no
    // sign of a dropped load, and the window's address is not started again over the user's.
    QObject::connect(d.page, &SilentPage::userNavigationAccepted, d.view, [&d] {
        d.superseded.clear();
        d.ownPageSuperseded = false;
        d.awaitingLoad = false;
    });
    QObject::connect(d.page, &SilentPage::requestedNavigationAccepted, d.view,
                     [&d](const QUrl& url) {
                         if (d.awaitingLoad && Impl::SameTarget(url, d.requested))
                             d.requestedStarted = true;
                     });
    QObject::connect(d.page, &SilentPage::outsideProgramAsked, d.view,
                     [&d](const QUrl& url) { d.AskAboutOutsideProgram(url); });
    // The component would make its download folder under $HOME even for a cancelled download.
    profile->setDownloadPath(QDir::tempPath());
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, d.view,
                     [page = d.page](QWebEngineDownloadRequest* download) {
                         if (download->page() == page) download->cancel();
                     });
}

QtWebBrowser::~QtWebBrowser() { delete impl_->view; }

void QtWebBrowser::Navigate(std::u16string_view URL) {
    impl_->location = QString::fromUtf16(URL.data(), static_cast<qsizetype>(URL.size()));
    impl_->recoveries.Reset();
    impl_->navigateWaiting = true;
    impl_->documentSinceNavigate = false;
    impl_->recovering = false;
    impl_->reissued = false;
    impl_->heldAfterHang = false;
    impl_->LoadLocation(true);
}

void QtWebBrowser::Refresh() {
    Impl& d = *impl_;
    if (d.heldAfterHang) {
        if (d.recoveries.Spent(PaneRecoveryBudget::Clock::now())) return;
        d.heldAfterHang = false;
    }
    if (d.showingFallback || d.awaitingLoad || d.view->url().isEmpty()) {
        if (!d.location.isEmpty()) d.LoadLocation(true);
        return;
    }
    // reload() revalidates with the server (max-age=0), so the request always reaches it.
    d.view->reload();
    d.watchdog->Watch();
}

void QtWebBrowser::SetSilent(bool silent) {
    WebBrowser::SetSilent(silent);
    impl_->page->setSilent(silent);
}

std::u16string QtWebBrowser::LocationURL() const { return impl_->location.toStdU16String(); }

QWebEngineView* QtWebBrowser::view() const { return impl_->view; }

void QtWebBrowser::SetNewWindowTarget(WebBrowser* target) { impl_->newWindowTarget = target; }

void QtWebBrowser::KeepOutOfSight() {
    impl_->outOfSight = true;
    qt::KeepOutOfSight(impl_->view);
}

void QtWebBrowser::DropNewWindows() { impl_->dropNewWindows = true; }

void QtWebBrowser::SetOutsidePrograms(OutsidePrograms rule,
                                      std::vector<std::u16string> launchedSchemes) {
    QStringList schemes;
    for (const std::u16string& scheme : launchedSchemes)
        schemes << QString::fromStdU16String(scheme);
    impl_->page->setOutsidePrograms(rule, schemes);
}

void QtWebBrowser::SetFallback(std::u16string_view address, std::u16string_view html) {
    impl_->fallbackAddress =
        QString::fromUtf16(address.data(), static_cast<qsizetype>(address.size()));
    impl_->fallbackHtml = QString::fromUtf16(html.data(), static_cast<qsizetype>(html.size()));
    impl_->hasFallback = true;
}

void QtWebBrowser::SetFollowPageFocus(bool follow) { impl_->followPageFocus = follow; }

void QtWebBrowser::DeferPageToFirstNavigate() { impl_->view->Hold(); }

void QtWebBrowser::DeferPageUntilShown() {
    Impl& d = *impl_;
    d.waitForShow = true;
    d.view->HoldUntilShown([&d] {
        d.waitForShow = false;
        // Once the window is on the screen: the show itself goes on to map it.
        QTimer::singleShot(0, d.view, [&d] {
            if (const std::optional<bool> asked = d.heldLoad) d.LoadLocation(*asked);
        });
    });
}

void QtWebBrowser::GeometryChanged() { impl_->view->setGeometry(ToPixels(Rect())); }

void QtWebBrowser::VisibilityChanged() { impl_->view->setVisible(Visible()); }

}  // namespace tavrin::platform::qt
