#pragma once
// The real window: a top-level QWidget with every control of its design, its state and its
// lifecycle, raising the window's events with the semantics of platform/Controls.h.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/Form.h"
#include "platform/User32.h"
#include "platform/qt/FrameExtents.h"
#include "platform/qt/OuterSize.h"

namespace tavrin::platform::qt {

class QtToolkit;
class WidgetOrder;

class QtForm final : public QObject, public Form {
public:
    QtForm(const FormDesign& design, QtToolkit& toolkit);
    ~QtForm() override;

    HWND hWnd() const override { return hWnd_; }
    std::u16string Caption() const override;
    std::int16_t WindowState() const override { return state_; }
    void SetWindowState(std::int16_t state) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    float Width() const override { return outer_.Width(); }
    float Height() const override { return outer_.Height(); }
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void Show() override;
    void Unload() override;
    void PopupMenu(Menu& menu, MenuItem* defaultItem) override;

    // The top-level widget. Its controls' widgets carry their designer names as object names:
    // "Text1", "Combo1", "Command1(3)", "WebBrowser1".
    QWidget* window() const { return window_; }
    // Keeps the window above all windows not themselves kept on top, or stops doing so.
    void SetTopmost(bool on);
    bool Topmost() const { return topmost_; }
    bool Unloaded() const { return unloaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResizeClient(QSize client);
    void ClientResized(QSize client);
    // `reported`: the window manager's report, not Qt's notice of a state the program set.
    void StateChanged(bool reported);
    void StateEntered();
    void RaiseActivate();
    void FrameArrived(QMargins frame);

    QtToolkit& toolkit_;
    QPointer<QWidget> window_;
    OuterSize outer_;
    std::unique_ptr<WidgetOrder> order_;
    HWND hWnd_ = 0;
    DefaultWindowProcedure classProcedure_;

    std::int16_t state_ = vbNormal;
    // The state the program last took the window out of, until the window manager reports the new
    // one.
    std::optional<std::int16_t> leftState_;
    bool loaded_ = false, shown_ = false, active_ = false, unloading_ = false, unloaded_ = false;
    bool topmost_ = false;
    // The client size the last Resize was raised for: Qt's later notice of it is no new resize.
    QSize raisedSize_;
    // The window manager's word on the frame, which may come after the first layout pass; that
    // pass's starting size and frame, to lay the window out again from if the frame differs.
    std::unique_ptr<FrameExtentsWatch> frameWatch_;
    bool frameSettled_ = false;
    QSize startSize_, layoutFrame_;
};

}  // namespace tavrin::platform::qt
