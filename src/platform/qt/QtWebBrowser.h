#pragma once
// A browser pane of the real window: a QWebEngineView on the toolkit's shared profile, silent
// (no dialogs of its own), opening new windows in the main pane, raising GotFocus once per
// focus gain of the view or the page in it, and recovering from a crashed renderer.
#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/Controls.h"

class QWidget;
class QWebEngineProfile;
class QWebEngineView;

namespace tavrin::platform::qt {

class QtWebBrowser final : public WebBrowser {
public:
    QtWebBrowser(const ControlDesign& design, QWidget* parent, QWebEngineProfile* profile);
    ~QtWebBrowser() override;

    void Navigate(std::u16string_view URL) override;
    void Refresh() override;
    void SetSilent(bool silent) override;
    std::u16string LocationURL() const override;

    QWebEngineView* view() const;
    // Where a page's window.open or target=_blank link opens; null: in this pane itself.
    void SetNewWindowTarget(QtWebBrowser* target);
    // When `address` cannot be loaded, show `html` instead of the component's error page
    // (an empty html shows nothing).
    void SetFallback(const QString& address, const QString& html);

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace tavrin::platform::qt
