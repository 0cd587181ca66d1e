// The layout pass that runs on every resize, minimise, maximise and restore.
#include <algorithm>

#include "Form1/Form1.h"

namespace tavrin {

namespace {
constexpr float kMinimumWidth = 12030;
constexpr float kWidthRuleAbove = 1000;  // the width rule applies only to a window higher than this
constexpr float kMinimumHeight = 7300;
constexpr float kHeightRuleAbove = 2000;
constexpr float kPaneRightMargin = 100;
constexpr float kPaneBottomMargin = 500;
}  // namespace

// Every size is read when it is needed: setting Width or Height runs this pass nested, and
// both passes then arrive at the same layout.
void Form1::Form_Resize() {
    if (Me.WindowState() != platform::vbMinimized) {
        const float height = Me.Height();
        const float width = Me.Width();
        if (height > kWidthRuleAbove && width < kMinimumWidth) Me.SetWidth(kMinimumWidth);
        if (Me.Height() > kHeightRuleAbove && Me.Height() < kMinimumHeight)
            Me.SetHeight(kMinimumHeight);

        WebBrowser1.SetWidth(Me.Width() - kPaneRightMargin);
        // A window lower than the pane's top plus its margin would give a negative height.
        WebBrowser1.SetHeight(std::max(0.0f, Me.Height() - WebBrowser1.Top() - kPaneBottomMargin));

        platform::CommandButton& contact = Command1(0);
        contact.SetLeft(WebBrowser1.Width() - contact.Width());
        contact.SetTop(WebBrowser1.Height() + WebBrowser1.Top() - contact.Height());
        WebBrowser2.SetTop(contact.Top());
        WebBrowser2.SetLeft(contact.Left());
    }
    // Minimised while last hidden to the tray: leave the task bar too. Without a tray icon the
    // task bar is the only way back, and the window stays there.
    if (Me.WindowState() == platform::vbMinimized && module1.WindowShown == 0 && TrayIconAdded &&
        Me.Visible())
        Me.SetVisible(false);
}

}  // namespace tavrin
