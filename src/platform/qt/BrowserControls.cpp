#include "platform/qt/BrowserControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <iterator>
#include <utility>

#include "platform/qt/FindBar.h"
#include "platform/qt/LoadProgressLine.h"
#include "platform/qt/PageEscapeReport.h"
#include "platform/qt/PaneContextMenu.h"
#include "platform/qt/PaneZoom.h"
#include "platform/qt/SilentPage.h"

namespace tavrin::platform::qt {

struct BrowserControls::KeyAction {
    int key;
    Qt::KeyboardModifiers modifiers;  // Shift and the keypad aside
    void (BrowserControls::*act)();
};

namespace {

using Self = BrowserControls;

// The modifiers that tell keys apart here: Ctrl+plus is typed with Shift on most layouts, and
// the keypad's plus and minus are the same keys.
Qt::KeyboardModifiers Significant(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

BrowserControls::BrowserControls(QWebEngineView* view, QWidget* focusHome)
    : QObject(view),
      view_(view),
      window_(view->window()),
      findBar_(new FindBar(view, focusHome)),
      progressLine_(new LoadProgressLine(view)),
      contextMenu_(new PaneContextMenu(view)),
      zoom_(new PaneZoom(view)) {
    window_->installEventFilter(this);
    qApp->installEventFilter(this);
    if (auto* page = qobject_cast<SilentPage*>(view->page())) {
        WatchForPageEscapes(view);
        connect(page, &SilentPage::pageEscapeReported, this, [this] { PageLeftEscapeAlone(); });
    }
    // An Esc the page took leaves nothing pending once the keyboard is elsewhere: a report the
    // page writes itself later finds nothing to act on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!InPane(now)) escapeInPage_ = false;
    });
}

BrowserControls::~BrowserControls() {
    delete findBar_;
    delete progressLine_;
}

bool BrowserControls::InWindow(const QWidget* widget) const {
    return widget && window_ && widget->window() == window_;
}

bool BrowserControls::InPane(const QWidget* widget) const {
    return widget && view_ && (widget == view_ || view_->isAncestorOf(widget));
}

bool BrowserControls::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched->isWidgetType() && InPane(static_cast<QWidget*>(watched)))
                escapeInPage_ =
                    key->key() == Qt::Key_Escape && Significant(key->modifiers()) == Qt::NoModifier;
            // Only what came on to the window: keys the box or the page left alone.
            return watched == window_ && TakeKey(key);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return watched->isWidgetType() && TakeMouse(static_cast<QWidget*>(watched), event);
        case QEvent::Wheel:
            return watched->isWidgetType() &&
                   TakeWheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
        default: return false;
    }
}

bool BrowserControls::TakeKey(QKeyEvent* event) {
    static constexpr KeyAction kKeys[] = {
        {Qt::Key_Left, Qt::AltModifier, &Self::Back},
        {Qt::Key_Right, Qt::AltModifier, &Self::Forward},
        {Qt::Key_F, Qt::ControlModifier, &Self::OpenFind},
        {Qt::Key_Plus, Qt::ControlModifier, &Self::ZoomIn},
        {Qt::Key_Equal, Qt::ControlModifier, &Self::ZoomIn},
        {Qt::Key_Minus, Qt::ControlModifier, &Self::ZoomOut},
        {Qt::Key_0, Qt::ControlModifier, &Self::ZoomReset},
        {Qt::Key_Escape, Qt::NoModifier, &Self::Escape},
    };
    const Qt::KeyboardModifiers modifiers = Significant(event->modifiers());
    for (const KeyAction& k : kKeys) {
        if (k.key != event->key() || k.modifiers != modifiers) continue;
        (this->*k.act)();
        event->accept();
        return true;
    }
    return false;
}

// Anywhere in the window, the box included: the press acts, its release and a second press
// of a quick double press are taken with it.
bool BrowserControls::TakeMouse(QWidget* receiver, QEvent* event) {
    if (!InWindow(receiver)) return false;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::BackButton && button != Qt::ForwardButton) return false;
    if (event->type() != QEvent::MouseButtonRelease)
        (button == Qt::BackButton) ? Back() : Forward();
    return true;
}

bool BrowserControls::TakeWheel(QWidget* receiver, QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || !InPane(receiver)) return false;
    zoom_->Wheel(event->angleDelta().y());
    return true;
}

void BrowserControls::Back() { view_->back(); }
void BrowserControls::Forward() { view_->forward(); }
void BrowserControls::OpenFind() { findBar_->Open(); }
void BrowserControls::ZoomIn() { zoom_->In(); }
void BrowserControls::ZoomOut() { zoom_->Out(); }
void BrowserControls::ZoomReset() { zoom_->Reset(); }

// Acted on once: should the component ever hand the Esc back to the window as well, the report
// that follows finds it done.
void BrowserControls::PageLeftEscapeAlone() {
    if (std::exchange(escapeInPage_, false)) Escape();
}

void BrowserControls::Escape() {
    escapeInPage_ = false;
    if (findBar_->IsOpen())
        findBar_->Close();
    else if (view_->page()->isLoading())
        view_->stop();
}

}  // namespace tavrin::platform::qt
