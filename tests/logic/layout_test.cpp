// The layout pass: minimum size, the main pane filling the window, the contact button and
// counter pane at its lower right corner, and hiding a minimised window to the tray.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"

namespace tavrin::testing {
namespace {

using namespace platform;

struct LayoutCase {
    const char* name;
    float width, height;            // what the user drags the window to
    float finalWidth, finalHeight;  // what the window keeps
    float paneWidth, paneHeight;
    float cornerLeft, cornerTop;  // contact button and counter pane
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, KeepsTheMinimumAndPinsTheButtonToThePanesCorner) {
    const LayoutCase& c = GetParam();
    HeadlessWindow w;
    w.form().UserResize(c.width, c.height);
    Form1& f = w.form1;
    EXPECT_EQ(f.Me.Width(), c.finalWidth);
    EXPECT_EQ(f.Me.Height(), c.finalHeight);
    EXPECT_EQ(f.WebBrowser1.Left(), 0);
    EXPECT_EQ(f.WebBrowser1.Top(), 795);
    EXPECT_EQ(f.WebBrowser1.Width(), c.paneWidth);
    EXPECT_EQ(f.WebBrowser1.Height(), c.paneHeight);
    EXPECT_EQ(f.Command1(0).Left(), c.cornerLeft);
    EXPECT_EQ(f.Command1(0).Top(), c.cornerTop);
    EXPECT_EQ(f.WebBrowser2.Left(), c.cornerLeft);
    EXPECT_EQ(f.WebBrowser2.Top(), c.cornerTop);
    // Nothing above the pane moves, and the counter pane keeps the button's size.
    EXPECT_EQ(f.Text1.Left(), 0);
    EXPECT_EQ(f.Combo1.Left(), 8040);
    EXPECT_EQ(f.Command3(13).Left(), 10080);
    EXPECT_EQ(f.Command3(13).Top(), 430);
    EXPECT_EQ(f.WebBrowser2.Width(), 1215);
    EXPECT_EQ(f.WebBrowser2.Height(), 375);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Layout,
    ::testing::Values(
        LayoutCase{"Designed", 12030, 8490, 12030, 8490, 11930, 7195, 10715, 7615},
        LayoutCase{"TooSmall", 9000, 5000, 12030, 7300, 11930, 6005, 10715, 6425},
        LayoutCase{"ExactlyMinimumWidth", 12030, 9000, 12030, 9000, 11930, 7705, 10715, 8125},
        LayoutCase{"ExactlyMinimumHeight", 15000, 7300, 15000, 7300, 14900, 6005, 13685, 6425},
        LayoutCase{"Exactly2000High", 12030, 2000, 12030, 2000, 11930, 705, 10715, 1125},
        LayoutCase{"Just2001High", 12030, 2001, 12030, 7300, 11930, 6005, 10715, 6425},
        LayoutCase{"LowAndWide", 20000, 1500, 20000, 1500, 19900, 205, 18685, 625},
        LayoutCase{"Exactly1000HighNarrow", 5000, 1000, 5000, 1000, 4900, 0, 3685, 420},
        LayoutCase{"Just1001HighNarrow", 5000, 1001, 12030, 1001, 11930, 0, 10715, 420},
        LayoutCase{"BelowThePanesTop", 12030, 600, 12030, 600, 11930, 0, 10715, 420},
        LayoutCase{"Large", 30000, 20000, 30000, 20000, 29900, 18705, 28685, 19125}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutStates, MaximisingLaysOutWithTheMaximisedSizeAndRestoringLaysOutAgain) {
    HeadlessWindow w;
    w.form().UserMaximise();
    EXPECT_EQ(w.form1.WebBrowser1.Width(), platform::headless::kScreenWidth - 100);
    EXPECT_EQ(w.form1.WebBrowser1.Height(), platform::headless::kScreenHeight - 795 - 500);
    w.form().UserRestore();
    EXPECT_EQ(w.form1.WebBrowser1.Width(), 11930);
    EXPECT_EQ(w.form1.Command1(0).Top(), 7615);
}

TEST(LayoutStates, MinimisingMovesNothing) {
    HeadlessWindow w;
    w.module1.WindowShown = 1;
    w.journal().Clear();
    w.form().UserMinimise();
    EXPECT_EQ(w.journal().Count("Move "), 0u);
    EXPECT_EQ(w.journal().Count("Width "), 0u);
}

TEST(LayoutStates, MinimisingHidesToTheTrayUntilTheWindowWasBroughtBack) {
    HeadlessWindow w;
    w.form().UserMinimise();  // right after start-up
    EXPECT_FALSE(w.form().Visible());

    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);  // back through the icon
    ASSERT_TRUE(w.form().Visible());
    w.form().UserMinimise();
    EXPECT_TRUE(w.form().Visible());  // on the task bar
    EXPECT_EQ(w.form().WindowState(), vbMinimized);

    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);  // restores it
    EXPECT_EQ(w.form().WindowState(), vbNormal);
    EXPECT_TRUE(w.form().Visible());
}

TEST(LayoutStates, WithoutANotificationAreaMinimisingKeepsTheWindowOnTheTaskBar) {
    HeadlessWindow w(false);
    w.toolkit.headlessShell32().trayAvailable = false;
    w.form1.Show();
    w.form().UserMinimise();  // right after start-up
    EXPECT_TRUE(w.form().Visible());
    EXPECT_EQ(w.form().WindowState(), vbMinimized);
}

TEST(LayoutStates, TheWidthRuleRunsNestedAndBothPassesAgree) {
    HeadlessWindow w;
    int passes = 0;
    w.form().events.Resize = [&] {
        ++passes;
        w.form1.Form_Resize();
    };
    w.form().UserResize(9000, 5000);
    EXPECT_EQ(passes, 3);  // the user's, the nested one from Width, the nested one from Height
    EXPECT_EQ(w.form1.WebBrowser1.Height(), 6005);
    EXPECT_EQ(w.form1.Command1(0).Left(), 10715);
}

}  // namespace
}  // namespace tavrin::testing
