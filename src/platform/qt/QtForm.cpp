#include "platform/qt/QtForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/qt/Accessibility.h"
#include "platform/qt/AppIcon.h"
#include "platform/qt/DesignFont.h"
#include "platform/qt/NetWmAbove.h"
#include "platform/qt/QtControlFactory.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/Twips.h"
#include "platform/qt/WidgetOrder.h"

namespace tavrin::platform::qt {
namespace {

constexpr Qt::WindowStates kSizeStates =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

struct StateMapping {
    std::int16_t state;
    Qt::WindowState qtState;
};

constexpr StateMapping kStates[] = {
    {vbNormal, Qt::WindowNoState},
    {vbMinimized, Qt::WindowMinimized},
    {vbMaximized, Qt::WindowMaximized},
};

std::int16_t StateOf(Qt::WindowStates qtStates) {
    if (qtStates & Qt::WindowMinimized) return vbMinimized;
    if (qtStates & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
    return vbNormal;
}

Qt::WindowState QtStateOf(std::int16_t state) {
    const auto* mapping = std::find_if(std::begin(kStates), std::end(kStates),
                                       [state](const StateMapping& m) { return m.state == state; });
    return mapping == std::end(kStates) ? Qt::WindowNoState : mapping->qtState;
}

QColor ColorOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

}  // namespace

QtForm::QtForm(const FormDesign& design, QtToolkit& toolkit)
    : toolkit_(toolkit), window_(new QWidget), outer_(window_) {
    window_->setObjectName(QString::fromStdString(design.name));
    window_->setWindowTitle(QString::fromStdU16String(design.caption));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ColorOf(design.backColor));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(ToPixels(design.clientWidth), ToPixels(design.clientHeight));

    QtControlFactory factory(window_, toolkit_.profile());
    controls_.Build(design, factory);
    // The window's own face goes on after the controls: a line edit lays out its text as it is
    // made, and made in the window's bold face it would open that face for nothing (every
    // control of the design names its own).
    window_->setFont(DesignFont(design.font));
    // After the panes: the browser component's own accessibility comes with its first view.
    InstallAccessibility();
    order_ = std::make_unique<WidgetOrder>(factory.Placed());

    // The native window exists before Load: Load pins it on top and subclasses it by its id.
    hWnd_ = static_cast<HWND>(window_->winId());
    toolkit_.user32().RegisterWindow(hWnd_, &classProcedure_);
    toolkit_.Register(hWnd_, *this);

    window_->installEventFilter(this);
    // Asked now, the window manager has answered long before the window is shown.
    frameWatch_ = std::make_unique<FrameExtentsWatch>(
        window_->windowHandle(), [this](QMargins frame) { FrameArrived(frame); });
    outer_.ReadFrameFrom(frameWatch_.get());
    RequestFrameExtents(window_->windowHandle());
    // However the session ends, the window is unloaded first.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { Unload(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Unload(); });
}

QtForm::~QtForm() {
    toolkit_.Forget(hWnd_);
    toolkit_.user32().UnregisterWindow(hWnd_);
    // Each control takes its widget with it; the window goes last.
    order_.reset();
    controls_.Clear();
    delete window_;
}

std::u16string QtForm::Caption() const { return window_->windowTitle().toStdU16String(); }

// ---- Size and state ---------------------------------------------------------------------------

void QtForm::SetWidth(float width) {
    if (unloaded_ || state_ != vbNormal || width == Width()) return;
    ResizeClient(outer_.ClientForWidth(width));
}

void QtForm::SetHeight(float height) {
    if (unloaded_ || state_ != vbNormal || height == Height()) return;
    ResizeClient(outer_.ClientForHeight(height));
}

// The pass runs nested inside the setter; Qt's own notice of the same size raises nothing more.
void QtForm::ResizeClient(QSize client) {
    raisedSize_ = client;
    window_->resize(client);
    Raise(events.Resize);
}

void QtForm::ClientResized(QSize client) {
    if (unloaded_ || !shown_ || client == raisedSize_) return;
    raisedSize_ = client;
    Raise(events.Resize);
}

void QtForm::SetWindowState(std::int16_t state) {
    if (unloaded_ || state == state_) return;
    const auto* mapping = std::find_if(std::begin(kStates), std::end(kStates),
                                       [state](const StateMapping& m) { return m.state == state; });
    if (mapping == std::end(kStates)) return;
    // The state reads back as set, also where no window manager iconifies the window.
    leftState_ = state_;
    state_ = state;
    window_->setWindowState((window_->windowState() & ~kSizeStates) | mapping->qtState);
    StateEntered();
}

// The user (through the window manager) minimised, maximised or restored the window. A hidden
// window keeps the state the program gave it, whatever the platform reports meanwhile. Until the
// window manager reports a state the program set, its reports of the state the window left are
// late: a window shown again from the tray is mapped minimised and then restored, and a window
// manager still busy with the hiding reports the minimised state after the restore was asked.
void QtForm::StateChanged(bool reported) {
    if (unloaded_ || !window_->isVisible()) return;
    const std::int16_t state = StateOf(window_->windowState());
    if (state == state_) {
        if (reported) leftState_.reset();
        return;
    }
    if (reported && leftState_ == state) {
        // The window manager may have taken the request for the new state before the window
        // was back in the old one, and dropped it: asked again.
        window_->setWindowState((window_->windowState() & ~kSizeStates) | QtStateOf(state_));
        return;
    }
    leftState_.reset();
    state_ = state;
    StateEntered();
}

// Resize for the state the window is now in, then Activate unless it is minimised.
void QtForm::StateEntered() {
    if (state_ == vbMinimized) active_ = false;
    Raise(events.Resize);
    if (state_ != vbMinimized) RaiseActivate();
}

bool QtForm::Visible() const { return !unloaded_ && window_->isVisible(); }

void QtForm::SetVisible(bool visible) {
    if (unloaded_ || visible == Visible()) return;
    if (!visible) {
        window_->hide();  // unmapped: gone from the task bar as well
        active_ = false;
        return;
    }
    if (!shown_) {
        // The first layout pass runs before the window maps, so it appears at its final size;
        // it needs the frame the window will have.
        shown_ = true;
        if (const std::optional<QMargins> frame = frameWatch_->ReadNow())
            outer_.ExpectFrame(*frame);
        startSize_ = raisedSize_ = window_->size();
        layoutFrame_ = outer_.Frame();
        Raise(events.Resize);
        window_->move(outer_.CentredOn(window_->screen()->availableGeometry()));
        QTimer::singleShot(kAppIconDelayMs, window_,
                           [window = window_] { window->setWindowIcon(AppIcon()); });
    }
    // A window manager forgets the states of a window it no longer shows.
    if (topmost_) SetNetWmAbove(window_->windowHandle(), true, false);
    window_->show();
    RaiseActivate();
}

// The window manager's word on the frame, up to the one it gives when it frames the window: where
// it came too late for the first layout pass and differs from the frame that pass took, the
// window is laid out again from its starting size and centred again, before the user had a
// chance to size or move it. Later frames change only what Width and Height read.
void QtForm::FrameArrived(QMargins frame) {
    outer_.ExpectFrame(frame);
    if (!shown_ || frameSettled_ || unloaded_ || state_ != vbNormal) return;
    frameSettled_ = window_->frameGeometry().size() != window_->size();
    if (outer_.Frame() == layoutFrame_) return;
    layoutFrame_ = outer_.Frame();
    if (window_->size() == raisedSize_) ResizeClient(startSize_);
    window_->move(outer_.CentredOn(window_->screen()->availableGeometry()));
}

// Activate comes when the window is shown, un-hidden or restored; switching back to it from
// another program does not count.
void QtForm::RaiseActivate() {
    if (active_ || unloaded_ || state_ == vbMinimized || !window_->isVisible()) return;
    active_ = true;
    window_->raise();
    window_->activateWindow();
    Raise(events.Activate);
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void QtForm::Show() {
    if (unloaded_) return;
    if (!loaded_) {
        loaded_ = true;
        Raise(events.Load);
    }
    SetVisible(true);
}

void QtForm::Unload() {
    if (unloading_) return;
    unloading_ = true;
    Raise(events.Unload);
    unloaded_ = true;
    active_ = false;
    toolkit_.user32().UnregisterWindow(hWnd_);
    window_->close();
    Raise(events.Terminate);
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Resize: ClientResized(static_cast<QResizeEvent*>(event)->size()); break;
        case QEvent::WindowStateChange: StateChanged(event->spontaneous()); break;
        // Once the window manager makes the window active it has caught up: any state it
        // reports from then on is the user's doing.
        case QEvent::WindowActivate: leftState_.reset(); break;
        // The close box unloads the window, and the closing is never cancelled.
        case QEvent::Close: Unload(); break;
        default: break;
    }
    return false;
}

// ---- Always on top ------------------------------------------------------------------------------

// The window manager keeps the window in its "above" band; the native window stays the same.
void QtForm::SetTopmost(bool on) {
    topmost_ = on;
    SetNetWmAbove(window_->windowHandle(), on, window_->isVisible());
}

// ---- Menus --------------------------------------------------------------------------------------

void QtForm::PopupMenu(Menu& menu, MenuItem* defaultItem) { RunPopupMenu(menu, defaultItem); }

}  // namespace tavrin::platform::qt
