#pragma once
// A browser pane of the real window: a QWebEngineView on the toolkit's shared profile, silent
// (no dialogs of its own), opening new windows in the main pane, raising GotFocus once per
// focus gain of the view or the page in it, and recovering from a crashed or stuck renderer.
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

    // The address is read as a browser's address bar reads it (QUrl::fromUserInput: http:// for
    // a host name, schemes kept). One the pane will not load (not an address, too long for
    // Chromium, a chrome: address) or one for an outside program gets a short page in Chinese
    // saying why, with the address.
    void Navigate(std::u16string_view URL) override;
    // Reloads the page shown, asking the server again; while the pane shows its fallback or its
    // first page has not arrived yet, loads its last address again. Does nothing before the
    // first Navigate, nor for a while after the pane's page hung the renderer.
    void Refresh() override;
    void SetSilent(bool silent) override;
    std::u16string LocationURL() const override;

    void SetNewWindowTarget(WebBrowser* target) override;
    void SetFallback(std::u16string_view address, std::u16string_view html) override;
    void SetFollowPageFocus(bool follow) override;
    // A held page keeps the view empty: no renderer and no drawing surface. Call before the
    // window is shown.
    void DeferPageToFirstNavigate() override;
    void DeferPageUntilShown() override;
    void DropNewWindows() override;
    void KeepOutOfSight() override;
    void SetOutsidePrograms(OutsidePrograms rule,
                            std::vector<std::u16string> launchedSchemes) override;

    QWebEngineView* view() const;

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrin::platform::qt
