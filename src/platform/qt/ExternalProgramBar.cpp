#include "platform/qt/ExternalProgramBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/DesktopOpen.h"

namespace tavrin::platform::qt {

ExternalProgramBar::ExternalProgramBar(QWidget* pane)
    : QFrame(pane->parentWidget()),
      pane_(pane),
      label_(new QLabel(this)),
      open_(new QPushButton(QStringLiteral("打开"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("ExternalProgramBar"));
    // A page's scheme is its own text: never read as markup.
    label_->setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::StyledPanel);
    // The style sheet paints the background. Filled by autoFillBackground too, the bar would be
    // opaque, and Qt would draw the pane's page under it through a clip of several rectangles.
    setStyleSheet(QStringLiteral("QFrame#ExternalProgramBar { background: #fff3c4; }"));
    // Answered with the mouse: the keyboard stays where the user is typing.
    for (QPushButton* b : {open_, cancel_}) b->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(label_, 1);
    row->addWidget(open_);
    row->addWidget(cancel_);
    connect(open_, &QPushButton::clicked, this, [this] { Open(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Withdraw(); });
    hide();
}

void ExternalProgramBar::Ask(const QUrl& url) {
    url_ = url;
    label_->setText(QStringLiteral("此网页想打开外部程序：") + url.scheme());
    Place();
    show();
    raise();
}

void ExternalProgramBar::Withdraw() {
    url_.clear();
    hide();
}

void ExternalProgramBar::Place() {
    const QRect pane = pane_->geometry();
    setGeometry(pane.x(), pane.y(), pane.width(), sizeHint().height());
}

void ExternalProgramBar::Open() {
    const QUrl url = url_;
    Withdraw();
    OpenOnTheDesktop(url);
}

}  // namespace tavrin::platform::qt
