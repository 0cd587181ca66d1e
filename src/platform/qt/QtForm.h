#pragma once
// The real window: a top-level QWidget with every control of its design, raising the window's
// events with the semantics of platform/Controls.h.
#include <QObject>
#include <QPointer>
#include <QMargins>
#include <QSize>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Controls.h"
#include "platform/User32.h"


namespace tavrin::platform::qt {

class QtToolkit;
class QtTextBox;
class QtComboBox;
class QtButton;
class QtWebBrowser;

class QtForm final : public QObject, public Form {
public:
    QtForm(const FormDesign& design, QtToolkit& toolkit);
    ~QtForm() override;

    HWND hWnd() const override { return hWnd_; }
    HICON Icon() const override;
    std::u16string Caption() const override;
    std::int16_t WindowState() const override { return state_; }
    void SetWindowState(std::int16_t state) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    float Width() const override;
    float Height() const override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void Show() override;
    void Unload() override;
    void PopupMenu(Menu& menu, MenuItem* defaultItem) override;

    TextBox& textBox(std::string_view name) override;
    ComboBox& comboBox(std::string_view name) override;
    CommandButton& button(std::string_view name) override;
    ButtonArray& buttons(std::string_view name) override;
    WebBrowser& browser(std::string_view name) override;
    Menu& menu(std::string_view name) override;
    MenuItem& menuItem(std::string_view name) override;

    // The top-level widget. Its controls' widgets carry their designer names as object names:
    // "Text1", "Combo1", "Command1(3)", "WebBrowser1".
    QWidget* window() const { return window_; }
    QtWebBrowser& pane(std::string_view name);
    // Keeps the window above all windows not themselves kept on top, or stops doing so.
    void SetTopmost(bool on);
    bool Topmost() const { return topmost_; }
    bool Unloaded() const { return unloaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A length set through SetWidth/SetHeight reads back exactly while the window keeps the
    // pixel size it became.
    struct SetLength {
        float twips = 0;
        int pixels = -1;
    };

    void Build(const FormDesign& design);
    void ArrangeStacking();
    void ChainTabOrder();
    void PaneChildAdded();
    void ResizeClient(QSize client);
    void ClientResized(QSize client);
    void StateChanged();
    void StateEntered();
    void RaiseActivate();
    void Centre();
    QSize FrameExtent() const;
    QSize OuterSize() const;

    QtToolkit& toolkit_;
    QPointer<QWidget> window_;
    HWND hWnd_ = 0;
    DefaultWindowProcedure classProcedure_;

    std::int16_t state_ = vbNormal;
    bool loaded_ = false, shown_ = false, active_ = false, unloading_ = false, unloaded_ = false;
    bool chainPending_ = false;
    bool topmost_ = false;
    // The client size the last Resize was raised for: Qt's later notice of it is no new resize.
    QSize raisedSize_;
    SetLength setWidth_, setHeight_;
    QMargins expectedFrame_;

    struct Placed {
        int tabIndex;
        bool pane;
        QWidget* widget;
    };
    std::vector<Placed> placed_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, QtTextBox*, std::less<>> textBoxes_;
    std::map<std::string, QtComboBox*, std::less<>> combos_;
    std::map<std::string, QtButton*, std::less<>> singleButtons_;
    std::map<std::string, ButtonArray, std::less<>> arrays_;
    std::map<std::string, QtWebBrowser*, std::less<>> browsers_;
    std::map<std::string, Menu, std::less<>> menus_;
    std::map<std::string, std::unique_ptr<MenuItem>, std::less<>> items_;
};

}  // namespace tavrin::platform::qt
