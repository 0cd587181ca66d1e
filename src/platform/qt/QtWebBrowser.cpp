#include "platform/qt/QtWebBrowser.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {

struct QtWebBrowser::Impl {
    QWebEngineView* view = nullptr;
    QString location;
    QtWebBrowser* newWindowTarget = nullptr;
};

QtWebBrowser::QtWebBrowser(const ControlDesign& design, QWidget* parent, QWebEngineProfile* profile)
    : WebBrowser(design), impl_(new Impl) {
    impl_->view = new QWebEngineView(parent);
    impl_->view->setPage(new QWebEnginePage(profile, impl_->view));
    impl_->view->setObjectName(QString::fromStdString(design.name));
    impl_->view->setGeometry(ToPixels(Rect()));
    impl_->view->setVisible(Visible());
}

QtWebBrowser::~QtWebBrowser() { delete impl_; }

void QtWebBrowser::Navigate(std::u16string_view URL) {
    impl_->location = QString::fromUtf16(URL.data(), static_cast<qsizetype>(URL.size()));
    impl_->view->load(QUrl::fromUserInput(impl_->location));
}

void QtWebBrowser::Refresh() { impl_->view->reload(); }

void QtWebBrowser::SetSilent(bool silent) { WebBrowser::SetSilent(silent); }

std::u16string QtWebBrowser::LocationURL() const { return impl_->location.toStdU16String(); }

QWebEngineView* QtWebBrowser::view() const { return impl_->view; }

void QtWebBrowser::SetNewWindowTarget(QtWebBrowser* target) { impl_->newWindowTarget = target; }

void QtWebBrowser::SetFallback(const QString&, const QString&) {}

void QtWebBrowser::GeometryChanged() { impl_->view->setGeometry(ToPixels(Rect())); }

void QtWebBrowser::VisibilityChanged() { impl_->view->setVisible(Visible()); }

}  // namespace tavrin::platform::qt
