#include "platform/qt/PaneContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/qt/DesktopOpen.h"

namespace tavrin::platform::qt {
namespace {

// Saving would save nothing (downloads are not taken) and make ~/Downloads; the pane is the
// only tab and the only window, so a new one opens nowhere else.
constexpr QWebEnginePage::WebAction kLeftOut[] = {
    QWebEnginePage::SavePage,
    QWebEnginePage::DownloadLinkToDisk,
    QWebEnginePage::DownloadImageToDisk,
    QWebEnginePage::DownloadMediaToDisk,
    QWebEnginePage::OpenLinkInNewTab,
    QWebEnginePage::OpenLinkInNewWindow,
    QWebEnginePage::OpenLinkInNewBackgroundTab,
};

// Separators that the left-out entries left first, last or side by side.
void TidySeparators(QMenu* menu) {
    bool afterEntry = false;
    QAction* pending = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            afterEntry = true;
            pending = nullptr;
        } else if (!afterEntry || pending) {
            menu->removeAction(action);
        } else {
            pending = action;
        }
    }
    if (pending) menu->removeAction(pending);
}

bool DesktopBrowserOpens(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

PaneContextMenu::PaneContextMenu(QWebEngineView* view) : QObject(view), view_(view) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Popup(pos); });
}

QUrl PaneContextMenu::OutsideTarget() const {
    if (!view_) return {};
    const QWebEngineContextMenuRequest* request = view_->lastContextMenuRequest();
    if (request && DesktopBrowserOpens(request->linkUrl())) return request->linkUrl();
    return DesktopBrowserOpens(view_->url()) ? view_->url() : QUrl();
}

QMenu* PaneContextMenu::Popup(const QPoint& pos) {
    QMenu* menu = view_->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("PaneContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QWebEnginePage::WebAction left : kLeftOut) menu->removeAction(view_->pageAction(left));
    // The source opens in the pane for a web page only: a built-in page's is the program's own.
    if (!DesktopBrowserOpens(view_->url()))
        menu->removeAction(view_->pageAction(QWebEnginePage::ViewSource));
    if (const QUrl target = OutsideTarget(); !target.isEmpty()) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("在浏览器中打开"), menu,
                        [target] { OpenOnTheDesktop(target); });
    }
    TidySeparators(menu);
    menu->popup(view_->mapToGlobal(pos));
    return menu;
}

}  // namespace tavrin::platform::qt
