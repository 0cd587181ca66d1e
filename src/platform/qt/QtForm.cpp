#include "platform/qt/QtForm.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/qt/AppIcon.h"
#include "platform/qt/DesignFont.h"
#include "platform/qt/ExpectedFrame.h"
#include "platform/qt/NetWmAbove.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtComboBox.h"
#include "platform/qt/QtTextBox.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWebBrowser.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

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

float ReadBack(float setTwips, int setPixels, int pixels) {
    return pixels == setPixels ? setTwips : ToTwips(pixels);
}

QColor ColorOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

}  // namespace

QtForm::QtForm(const FormDesign& design, QtToolkit& toolkit) : toolkit_(toolkit), window_(new QWidget) {
    window_->setObjectName(QString::fromStdString(design.name));
    window_->setWindowTitle(QString::fromStdU16String(design.caption));
    window_->setWindowIcon(IconOf(kTavrinIcon));
    window_->setFont(DesignFont(design.font));
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ColorOf(design.backColor));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
    window_->resize(ToPixels(design.clientWidth), ToPixels(design.clientHeight));

    Build(design);
    ArrangeStacking();
    ChainTabOrder();

    // The native window exists before Load: Load pins it on top and subclasses it by its id.
    hWnd_ = static_cast<HWND>(window_->winId());
    toolkit_.user32().RegisterWindow(hWnd_, &classProcedure_);
    toolkit_.Register(hWnd_, *this);

    window_->installEventFilter(this);
    for (const Placed& p : placed_)
        if (p.pane) p.widget->installEventFilter(this);
    // However the session ends, the window is unloaded first.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { Unload(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Unload(); });
}

QtForm::~QtForm() {
    toolkit_.Forget(hWnd_);
    toolkit_.user32().UnregisterWindow(hWnd_);
    // Each control takes its widget with it, the last made first (the main pane, which the
    // other panes open new windows in, outlives them); the window goes last.
    while (!controls_.empty()) controls_.pop_back();
    delete window_;
}

void QtForm::Build(const FormDesign& design) {
    for (const ControlDesign& c : design.controls) {
        switch (c.kind) {
            case ControlKind::TextBox: {
                auto box = std::make_unique<QtTextBox>(c, window_);
                placed_.push_back({c.tabIndex, false, box->widget()});
                textBoxes_[c.name] = box.get();
                controls_.push_back(std::move(box));
                break;
            }
            case ControlKind::ComboBox: {
                auto combo = std::make_unique<QtComboBox>(c, window_);
                placed_.push_back({c.tabIndex, false, combo->widget()});
                combos_[c.name] = combo.get();
                controls_.push_back(std::move(combo));
                break;
            }
            case ControlKind::CommandButton: {
                auto b = std::make_unique<QtButton>(c, window_);
                placed_.push_back({c.tabIndex, false, b->widget()});
                if (c.index == kNotAnArray) {
                    singleButtons_[c.name] = b.get();
                } else {
                    arrays_.try_emplace(c.name, c.name).first->second.Add(*b);
                }
                controls_.push_back(std::move(b));
                break;
            }
            case ControlKind::WebBrowser: {
                auto pane = std::make_unique<QtWebBrowser>(c, window_, toolkit_.profile());
                placed_.push_back({c.tabIndex, true, pane->view()});
                browsers_[c.name] = pane.get();
                controls_.push_back(std::move(pane));
                break;
            }
        }
    }
    for (const MenuDesign& m : design.menus) {
        Menu& menu = menus_.try_emplace(m.name, m).first->second;
        for (const MenuEntryDesign& e : m.entries) {
            auto item = std::make_unique<MenuItem>(e);
            menu.Add(*item);
            items_[e.name] = std::move(item);
        }
    }
}

// The panes lie below every other control, in design order, so that the buttons placed over a
// pane's corner stay visible.
void QtForm::ArrangeStacking() {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        if (it->pane) it->widget->lower();
}

// Tab order follows the tab indexes. A browser view leaves the focus to the page it shows, but
// must still be a tab stop, or Qt leaves it out of the chain.
void QtForm::ChainTabOrder() {
    std::vector<Placed> byTab = placed_;
    std::stable_sort(byTab.begin(), byTab.end(), [](const Placed& a, const Placed& b) { return a.tabIndex < b.tabIndex; });
    for (const Placed& p : byTab)
        if (p.pane && p.widget->focusPolicy() == Qt::NoFocus) p.widget->setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < byTab.size(); ++i) QWidget::setTabOrder(byTab[i - 1].widget, byTab[i].widget);
}

// A view gets the widget that draws its page only once a page is under way, and Qt then moves
// the view to the end of the focus chain: the chain is laid again.
void QtForm::PaneChildAdded() {
    if (std::exchange(chainPending_, true)) return;
    QTimer::singleShot(0, this, [this] {
        chainPending_ = false;
        ChainTabOrder();
    });
}

HICON QtForm::Icon() const { return kTavrinIcon; }

std::u16string QtForm::Caption() const { return window_->windowTitle().toStdU16String(); }

// ---- Size and state ---------------------------------------------------------------------------

// The frame as Qt knows it once the window is framed; before that, the one the window manager
// said it will draw.
QSize QtForm::FrameExtent() const {
    const QSize known = window_->frameGeometry().size() - window_->size();
    if (!known.isEmpty()) return known;
    return QSize(expectedFrame_.left() + expectedFrame_.right(), expectedFrame_.top() + expectedFrame_.bottom());
}

QSize QtForm::OuterSize() const { return window_->size() + FrameExtent(); }

float QtForm::Width() const { return ReadBack(setWidth_.twips, setWidth_.pixels, OuterSize().width()); }

float QtForm::Height() const { return ReadBack(setHeight_.twips, setHeight_.pixels, OuterSize().height()); }

void QtForm::SetWidth(float width) {
    if (unloaded_ || state_ != vbNormal || width == Width()) return;
    const int outer = ToPixels(width);
    setWidth_ = {width, outer};
    ResizeClient(QSize(std::max(1, outer - FrameExtent().width()), window_->height()));
}

void QtForm::SetHeight(float height) {
    if (unloaded_ || state_ != vbNormal || height == Height()) return;
    const int outer = ToPixels(height);
    setHeight_ = {height, outer};
    ResizeClient(QSize(window_->width(), std::max(1, outer - FrameExtent().height())));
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
    state_ = state;
    window_->setWindowState((window_->windowState() & ~kSizeStates) | mapping->qtState);
    StateEntered();
}

// The user (through the window manager) minimised, maximised or restored the window. A hidden
// window keeps the state the program gave it, whatever the platform reports meanwhile.
void QtForm::StateChanged() {
    if (unloaded_ || !window_->isVisible()) return;
    const std::int16_t state = StateOf(window_->windowState());
    if (state == state_) return;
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
        expectedFrame_ = ExpectedFrame(window_->windowHandle());
        raisedSize_ = window_->size();
        Raise(events.Resize);
        Centre();
    }
    // A window manager forgets the states of a window it no longer shows.
    if (topmost_) SetNetWmAbove(window_->windowHandle(), true, false);
    window_->show();
    RaiseActivate();
}

void QtForm::Centre() {
    const QRect screen = window_->screen()->availableGeometry();
    const QSize outer = OuterSize();
    QPoint frameTopLeft = screen.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // Before the window is framed Qt places the client area; the frame goes round it.
    if (window_->frameGeometry().size() == window_->size())
        frameTopLeft += QPoint(expectedFrame_.left(), expectedFrame_.top());
    window_->move(frameTopLeft);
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
    // The window was the program: nothing else runs once it is gone.
    QCoreApplication::quit();
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        if (event->type() == QEvent::ChildAdded) PaneChildAdded();
        return false;
    }
    switch (event->type()) {
        case QEvent::Resize: ClientResized(static_cast<QResizeEvent*>(event)->size()); break;
        case QEvent::WindowStateChange: StateChanged(); break;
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

void QtForm::PopupMenu(Menu& menu, MenuItem* defaultItem) {
    // Built afresh from the entries, so captions set since the last popup show. No parent: the
    // menu takes the desktop's colours, not the window's grey.
    QMenu popup;
    std::map<QAction*, MenuItem*> entries;
    for (MenuItem* item : menu.Entries()) {
        if (item->IsSeparator()) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(QString::fromStdU16String(item->Caption()));
        entries[action] = item;
        if (item == defaultItem) popup.setDefaultAction(action);
    }
    const auto chosen = entries.find(popup.exec(QCursor::pos()));
    if (chosen != entries.end()) Raise(chosen->second->events.Click);
}

// ---- Controls by name ---------------------------------------------------------------------------

TextBox& QtForm::textBox(std::string_view name) { return *textBoxes_.at(std::string(name)); }
ComboBox& QtForm::comboBox(std::string_view name) { return *combos_.at(std::string(name)); }
CommandButton& QtForm::button(std::string_view name) { return *singleButtons_.at(std::string(name)); }
ButtonArray& QtForm::buttons(std::string_view name) { return arrays_.at(std::string(name)); }
WebBrowser& QtForm::browser(std::string_view name) { return pane(name); }
QtWebBrowser& QtForm::pane(std::string_view name) { return *browsers_.at(std::string(name)); }
Menu& QtForm::menu(std::string_view name) { return menus_.at(std::string(name)); }
MenuItem& QtForm::menuItem(std::string_view name) { return *items_.at(std::string(name)); }

}  // namespace tavrin::platform::qt
