#pragma once
// A browser pane of the real window: a QWebEngineView on the toolkit's shared profile, silent
// (no dialogs of its own), opening new windows in the main pane, raising GotFocus once per
// focus gain of the view or the page in it, and recovering from a crashed renderer.
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

#include "platform/Controls.h"

class QWidget;
class QWebEngineProfile;
class QWebEngineView;

namespace tavrin::platform::qt {

class QtWebBrowser final : public WebBrowser {
public:
    QtWebBrowser(const ControlDesign& design, QWidget* parent, QWebEngineProfile* profile);
    // Deletes the view, if its parent has not already done so.
    ~QtWebBrowser() override;

    // The address goes to the component as given; one without a scheme is completed the way a
    // browser's address bar completes it (http:// for a host name).
    void Navigate(std::u16string_view URL) override;
    // Reloads the page shown, asking the server again; while the pane shows its fallback or its
    // first page has not arrived yet, loads its last address again. Does nothing before the
    // first Navigate.
    void Refresh() override;
    void SetSilent(bool silent) override;
    std::u16string LocationURL() const override;

    QWebEngineView* view() const;
    // Where a page's window.open or target=_blank link opens; null: in this pane itself. The
    // target must outlive this pane.
    void SetNewWindowTarget(QtWebBrowser* target);
    // When a Navigate to `address` cannot be shown (no network, unknown host, refused, an error
    // status), show `html` instead of the component's error page, without a dialog; an empty
    // html shows a blank pane. LocationURL stays `address`.
    void SetFallback(const QString& address, const QString& html);
    // When a page that has loaded has focused an element of its own (an autofocus field, a
    // script's focus()), the pane takes the keyboard focus as a browser's page does, provided
    // the window is active. On by default.
    void SetFollowPageFocus(bool follow);
    // The pane's page comes to life at its first Navigate instead of when the pane is first
    // shown: a pane that may never be asked for a page then costs no renderer and no drawing
    // surface. Call before the window is shown.
    void DeferPageToFirstNavigate();

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrin::platform::qt
