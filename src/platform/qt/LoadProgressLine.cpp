#include "platform/qt/LoadProgressLine.h"

#include <QPainter>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

#include "platform/qt/PaneOverlay.h"

namespace tavrin::platform::qt {
namespace {

constexpr int kThickness = 3;
// Some of the line shows at once: a server that has not answered yet reports nothing.
constexpr int kLeastShown = 8;
// Amber: it stands out on white pages and on the instructions' blue heading alike.
const QColor kLineColour(0xff, 0xa0, 0x1a);

}  // namespace

LoadProgressLine::LoadProgressLine(QWebEngineView* view)
    : QWidget(view->parentWidget()), overlay_(new PaneOverlay(this, view, [](const QRect& pane) {
          return QRect(pane.left(), pane.top(), pane.width(), kThickness);
      })) {
    setObjectName(QStringLiteral("LoadProgressLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QWebEnginePage* page = view->page();
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        SetProgress(0);
        overlay_->SetWanted(true);
    });
    connect(page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { SetProgress(progress); });
    connect(page, &QWebEnginePage::loadFinished, this, [this] { overlay_->SetWanted(false); });
}

void LoadProgressLine::SetProgress(int progress) {
    progress_ = std::clamp(progress, 0, 100);
    update();
}

void LoadProgressLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int shown = std::max(progress_, kLeastShown);
    painter.fillRect(QRect(0, 0, width() * shown / 100, height()), kLineColour);
}

}  // namespace tavrin::platform::qt
