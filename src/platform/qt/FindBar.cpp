#include "platform/qt/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

#include "platform/qt/PaneOverlay.h"

namespace tavrin::platform::qt {
namespace {

constexpr int kHeight = 26;
constexpr int kWidest = 320;

QString Told(int active, int matches) {
    if (matches == 0) return QStringLiteral("无匹配");
    return QStringLiteral("第 %1 个，共 %2 个").arg(active).arg(matches);
}

}  // namespace

// The bar takes the pane's lower left corner: the lower right one holds the contact button
// and the counter pane.
FindBar::FindBar(QWebEngineView* view, QWidget* focusHome)
    : QFrame(view->parentWidget()), view_(view), focusHome_(focusHome) {
    // Until its first opening the bar is in the regular weight of the window's face (where the
    // Windows faces are missing, the box's own Noto Serif CJK): a line edit lays out its text as
    // it is made, and in the bold weight it would open that font (some 3 MB of its file) before
    // the window is first shown.
    QFont regular = font();
    regular.setBold(false);
    setFont(regular);
    field_ = new QLineEdit(this);
    status_ = new QLabel(this);
    overlay_ = new PaneOverlay(this, view, [](const QRect& pane) {
        const int width = std::min(kWidest, pane.width());
        return QRect(pane.left(), pane.bottom() + 1 - kHeight, width, kHeight);
    });
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    field_->setObjectName(QStringLiteral("FindField"));
    field_->setPlaceholderText(QStringLiteral("在网页中查找"));
    field_->installEventFilter(this);
    status_->setObjectName(QStringLiteral("FindStatus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(6);
    layout->addWidget(field_, 1);
    layout->addWidget(status_);

    connect(field_, &QLineEdit::textEdited, this, [this] { Search(); });
    // A new page is searched again for what the bar holds.
    connect(view->page(), &QWebEnginePage::loadFinished, this, [this] {
        if (IsOpen() && !field_->text().isEmpty()) Search();
    });
}

// The bar fills its own background rather than through autoFillBackground: Qt would take an
// opaque bar out of what the pane under it paints, and draw the pane's page through a clip of
// several rectangles, line by line on threads of its own, at every frame while the bar is open.
void FindBar::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(rect(), palette().window());
    QFrame::paintEvent(event);
}

bool FindBar::IsOpen() const { return overlay_->Wanted(); }

QString FindBar::Status() const { return status_->text(); }

void FindBar::Open() {
    // Its clear button comes with the first opening: the button's icon is looked up in the icon
    // theme, which would otherwise be read before the window is first shown.
    field_->setClearButtonEnabled(true);
    // From now on in the window's face, as the rest of the window's own controls.
    if (testAttribute(Qt::WA_SetFont)) setFont(QFont());
    overlay_->SetWanted(true);
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::Close() {
    overlay_->SetWanted(false);
    ++searches_;
    if (view_) view_->page()->findText(QString());
    status_->clear();
    if (focusHome_) focusHome_->setFocus(Qt::ShortcutFocusReason);
}

// What the last text found does not hold for another text or another page.
void FindBar::Search() {
    status_->clear();
    Find(false);
}

// Only the latest search is told: one started while another still runs (on a long page a search
// takes seconds) makes the component answer the one running as having found nothing.
void FindBar::Find(bool backward) {
    if (!view_) return;
    const quint64 search = ++searches_;
    const QString text = field_->text();
    if (text.isEmpty()) {
        view_->page()->findText(QString());
        status_->clear();
        return;
    }
    view_->page()->findText(
        text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags(),
        [bar = QPointer<FindBar>(this), search](const QWebEngineFindTextResult& result) {
            if (bar && search == bar->searches_) bar->Show(result);
        });
}

void FindBar::Show(const QWebEngineFindTextResult& result) {
    status_->setText(Told(result.activeMatch(), result.numberOfMatches()));
}

bool FindBar::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Find(key->modifiers() & Qt::ShiftModifier); return true;
        case Qt::Key_Escape: Close(); return true;
        default: return false;
    }
}

}  // namespace tavrin::platform::qt
