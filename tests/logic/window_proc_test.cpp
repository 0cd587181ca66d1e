// The subclassed window procedure: the tray icon's clicks, and every message passed on.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"
#include "tray/MainWindowProc.h"

namespace tavrin::testing {
namespace {

using namespace platform;

// Sends the tray icon's mouse messages, and some messages directly, to the subclassed window
// procedure and checks the window, the flag and the journal afterwards. A left-button release
// toggles the window, a right-button release opens the menu, and both are still forwarded to the
// window's own procedure, as the other messages are. The table of cases fixes the toggle rule for
// each starting state. A fixture covers a notification area that appears after start-up, and the
// last tests cover forwarding, a throwing handler and the removal of the subclass.
struct ToggleCase {
    const char* name;
    // Brings the started window into the state to test, just before the click. A plain function
    // pointer is enough because the lambdas capture nothing.
    void (*before)(HeadlessWindow&);
    std::int32_t windowShownAfter;
    std::int16_t stateAfter;
    bool visibleAfter;
};

class IconLeftClick : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(IconLeftClick, TogglesByWindowStateAlone) {
    const ToggleCase& c = GetParam();
    HeadlessWindow w;
    c.before(w);
    // Read after the preparation, so the comparison covers the one click under test.
    const std::u16string caption = w.form1.mnuShow.Caption();
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    EXPECT_EQ(w.module1.WindowShown, c.windowShownAfter);
    EXPECT_EQ(w.form().WindowState(), c.stateAfter);
    EXPECT_EQ(w.form().Visible(), c.visibleAfter);
    EXPECT_EQ(w.form1.mnuShow.Caption(), caption);  // the icon leaves the menu caption alone
}

INSTANTIATE_TEST_SUITE_P(
    States, IconLeftClick,
    ::testing::Values(
        ToggleCase{"NormalShown", [](HeadlessWindow&) {}, 0, vbMinimized, false},
        ToggleCase{"MaximisedShown", [](HeadlessWindow& w) { w.form().UserMaximise(); }, 0,
                   vbMinimized, false},
        ToggleCase{"MinimisedHidden",
                   [](HeadlessWindow& w) { w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP); },
                   1, vbNormal, true},
        ToggleCase{"MinimisedOnTaskBar",
                   [](HeadlessWindow& w) {
                       // With the flag at 1 a minimised window stays visible on the task bar,
                       // whereas LateTray's minimise right after start-up hides it. The flag also
                       // separates the rules: deciding by WindowShown would hide the window,
                       // deciding by the minimised state restores it.
                       w.module1.WindowShown = 1;  // brought back through the icon before
                       w.form().UserMinimise();
                       ASSERT_TRUE(w.form().Visible());
                   },
                   1, vbNormal, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconLeftClickMaximised, ComesBackNormalNotMaximised) {
    HeadlessWindow w;
    w.form().UserMaximise();
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    // The first release minimises and hides the maximised window; this one finds it minimised and
    // restores it to vbNormal, so the maximised state is lost on the way.
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    EXPECT_EQ(w.form().WindowState(), vbNormal);
    EXPECT_TRUE(w.form().Visible());
    EXPECT_EQ(w.form().Width(), 12030);
}

TEST(IconLeftClickShow, ActivatesTheWindowWithTheInputSelected) {
    HeadlessWindow w;
    w.form().Type(u"abc");
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    // Moves the focus away while the window is hidden, so the next click has to bring it back to
    // Text1 and select the text itself.
    w.form().MoveFocus("Combo1");
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    EXPECT_TRUE(w.form().Active());
    EXPECT_EQ(w.form().Focus(), "Text1");
    EXPECT_EQ(w.text1().SelectedText(), u"abc");
}

TEST(IconRightClick, OpensTheTrayMenuWithShowAsDefaultAndLeavesAHiddenWindowHidden) {
    HeadlessWindow w;
    // Hides the window first, so a right click that also showed it would be noticed.
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    w.journal().Clear();
    w.toolkit.headlessShell32().SendMouse(WM_RBUTTONUP);
    EXPECT_EQ(w.journal().Count("PopupMenu mnuTray mnuShow"), 1u);
    EXPECT_FALSE(w.form().Visible());
}

TEST(IconOtherMouseMessages, AreIgnored) {
    HeadlessWindow w;
    for (UINT m : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
                   0x0208u}) {
        w.journal().Clear();
        w.toolkit.headlessShell32().SendMouse(m);
        // The mouse message travels in lParam. Comparing the whole journal shows that forwarding
        // is the single effect, with no popup and no change to the window.
        EXPECT_EQ(w.journal().Matching(""),
                  std::vector<std::string>{"DefWindowProc 2025 1 " + std::to_string(m)})
            << m;
    }
    EXPECT_TRUE(w.form().Visible());
}

TEST(IconDoubleClick, TheReleasesAroundItEachToggle) {
    HeadlessWindow w;
    auto& tray = w.toolkit.headlessShell32();
    // Two of the four messages are releases: the first hides the window and the second shows it
    // again, while the double-click message itself toggles nothing.
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) tray.SendMouse(m);
    EXPECT_TRUE(w.form().Visible());
    EXPECT_EQ(w.form().WindowState(), vbNormal);
}

// A notification area that comes up after start-up (a panel started late): the window adds its
// icon then, with the record it made at start-up, and from then on the tray works as if it had
// been there from the start.
class LateTray : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Show, which runs start-up and makes the first attempt to add the icon.
        tray.trayAvailable = false;
        w.form1.Show();
        ASSERT_FALSE(w.form1.TrayIconAdded);
    }
    // Built with false so that start-up waits for SetUp. It must stay declared above tray, whose
    // reference is initialised from it.
    HeadlessWindow w{false};
    platform::headless::HeadlessShell32& tray = w.toolkit.headlessShell32();
};

TEST_F(LateTray, TakesTheIconStartUpMeantToAdd) {
    tray.TrayComesUp();
    EXPECT_TRUE(w.form1.TrayIconAdded);
    ASSERT_EQ(tray.IconCount(), 1u);
    ASSERT_EQ(tray.calls.size(), 2u);  // refused at start-up, taken now
    EXPECT_EQ(tray.calls[1].first, NIM_ADD);
    EXPECT_EQ(tray.calls[1].second.szTip, tray.calls[0].second.szTip);
    EXPECT_EQ(tray.calls[1].second.szInfo, tray.calls[0].second.szInfo);
    EXPECT_EQ(tray.calls[1].second.uCallbackMessage, 2025u);
    // The message goes on to the window's own procedure too.
    EXPECT_EQ(w.journal().Count("DefWindowProc " +
                                std::to_string(w.toolkit.user32().RegisterWindowMessageA(
                                    platform::kTaskbarCreated))),
              1u);
}

TEST_F(LateTray, MinimisingRightAfterStartUpThenHidesToItAndItsClicksWork) {
    tray.TrayComesUp();
    // Now that the icon is there to bring the window back, minimising hides it instead of leaving
    // it on the task bar.
    w.form().UserMinimise();
    EXPECT_FALSE(w.form().Visible());
    tray.SendMouse(WM_LBUTTONUP);
    EXPECT_TRUE(w.form().Visible());
    EXPECT_EQ(w.form().WindowState(), vbNormal);
    w.journal().Clear();
    tray.SendMouse(WM_RBUTTONUP);
    EXPECT_EQ(w.journal().Count("PopupMenu mnuTray mnuShow"), 1u);
}

TEST_F(LateTray, AWindowThatHasItsIconAlreadyAddsNoSecond) {
    tray.TrayComesUp();
    // Repeats the announcement to a window that has its icon. The call count staying at 2, the
    // refused attempt and the accepted one, shows that no further add was even tried.
    w.toolkit.user32().SendMessageA(
        w.form1.Me.hWnd(), w.toolkit.user32().RegisterWindowMessageA(platform::kTaskbarCreated), 0,
        0);
    EXPECT_EQ(tray.calls.size(), 2u);
    EXPECT_EQ(tray.IconCount(), 1u);
    EXPECT_TRUE(w.form1.TrayIconAdded);
}

TEST_F(LateTray, AWindowUnloadedBeforeItCameUpAddsNothing) {
    // Called directly, because without an icon there is no tray menu to choose from.
    w.form1.mnuExit_Click();
    tray.TrayComesUp();
    EXPECT_EQ(tray.IconCount(), 0u);
    EXPECT_FALSE(w.form1.TrayIconAdded);
}

TEST(WindowProcedure, PassesEveryMessageOnAndReturnsItsResult) {
    HeadlessWindow w;
    // A distinctive non-zero result, so that a procedure returning a plain 0 of its own cannot
    // pass.
    w.form().ClassProcedure().result = 0x5A;
    const HWND hWnd = w.form1.Me.hWnd();
    auto& user32 = w.toolkit.user32();
    for (auto [msg, wParam, lParam] : {std::tuple{0x000Fu, 0u, 0},
                                       {2025u, 1u, WM_LBUTTONUP},
                                       {2025u, 1u, WM_RBUTTONUP},
                                       {2025u, 1u, WM_MOUSEMOVE},
                                       {0x0112u, 0xF020u, 7}}) {
        w.journal().Clear();
        EXPECT_EQ(user32.SendMessageA(hWnd, msg, wParam, lParam), 0x5A) << msg;
        EXPECT_EQ(w.journal().Count("DefWindowProc " + std::to_string(msg) + " " +
                                    std::to_string(wParam) + " " + std::to_string(lParam)),
                  1u)
            << msg;
    }
}

TEST(WindowProcedure, AFailingStepIsSkippedAndTheMessageStillPassesOn) {
    HeadlessWindow w;
    // The click changes the window state, which raises Resize. The exception has to be caught
    // inside the procedure: if it escaped, the message would not be forwarded and the test would
    // fail.
    w.form().events.Resize = [] { throw std::runtime_error("layout failed"); };
    w.journal().Clear();
    w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP);
    EXPECT_EQ(w.journal().Count("DefWindowProc 2025"), 1u);
}

TEST(WindowProcedure, IsGoneAfterShutdown) {
    // Built with false, so the procedure can be read before Show subclasses the window.
    HeadlessWindow w(false);
    const HWND hWnd = w.form1.Me.hWnd();
    auto& user32 = w.toolkit.user32();
    // The window's own procedure, as the toolkit created it, before start-up subclassed it.
    const LONG_PTR classProcedure = user32.GetWindowLongA(hWnd, GWL_WNDPROC);
    // A zero here would make the later comparison meaningless, since procedureAtExit also starts
    // at 0.
    ASSERT_NE(classProcedure, 0);
    w.form1.Show();
    ASSERT_NE(user32.GetWindowLongA(hWnd, GWL_WNDPROC), classProcedure);

    // Looked at once shutdown has run, while the window still exists (the toolkit forgets it
    // right after Unload, and a forgotten window answers 0 to everything).
    LONG_PTR procedureAtExit = 0;
    // Starts at -1 so that the expected 0 can only come from a message really sent.
    LRESULT trayClickAtExit = -1;
    // Takes the place of the form's own handler, so it has to call Form_Unload itself; the
    // procedure is read and the click sent after that, once the subclass has been removed.
    w.form().events.Unload = [&] {
        w.form1.Form_Unload();
        procedureAtExit = user32.GetWindowLongA(hWnd, GWL_WNDPROC);
        trayClickAtExit = user32.SendMessageA(hWnd, 2025, 1, WM_LBUTTONUP);
    };
    w.form().UserClose();
    EXPECT_EQ(procedureAtExit, classProcedure);
    // The tray's message reaches the window's own procedure, which handles nothing: no toggle.
    EXPECT_EQ(trayClickAtExit, 0);
    // A click that still reached the subclass would have minimised the window.
    EXPECT_EQ(w.form().WindowState(), vbNormal);
}

}  // namespace
}  // namespace tavrin::testing
