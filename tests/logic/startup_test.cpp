// Start-up, activation and shutdown on the in-memory toolkit.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"
#include "tray/MainWindowProc.h"

namespace tavrin::testing {
namespace {

using platform::GWL_WNDPROC;
using platform::HWND;
using platform::ToLong;

// Checks the window's life from start-up through activation to shutdown. Constructing a
// HeadlessWindow normally shows the form at once; passing false delays that, so a test can replace
// handlers or make the system refuse requests before calling Show. Start-up chooses the mode, pins
// the window, loads the panes, adds the tray icon and replaces the window procedure. Shutdown has
// to undo the last two, which the tests confirm through the recorded shell calls and the stored
// procedure values.
TEST(StartUp, EndsInTheWorkingState) {
    HeadlessWindow w;
    HeadlessForm& form = w.form();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.Active());
    EXPECT_TRUE(form.Topmost());
    EXPECT_EQ(w.form1.Combo1.ListIndex(), 0);
    EXPECT_EQ(w.Text(), u"请输入您要查询的内容，默认使用 ‘译典通’");
    EXPECT_EQ(w.form1.OnTopState, 1);
    EXPECT_EQ(w.form1.RefocusPending, 1);
    EXPECT_EQ(w.module1.WindowShown, 0);
    EXPECT_EQ(w.form1.EncodedQuery, "");
    EXPECT_EQ(w.form1.mnuShow.Caption(), u"显示窗口");
    EXPECT_EQ(w.form1.zhiding.Caption(), u"取消置顶");

    // The whole prompt selected and focused, so the first key replaces it.
    EXPECT_EQ(w.text1().SelStart(), 0);
    // Measured in UTF-16 units, as the selection is, so the Chinese prompt needs no conversion.
    EXPECT_EQ(w.text1().SelLength(), static_cast<int>(w.Text().size()));
    EXPECT_EQ(form.Focus(), "Text1");

    // The two panes load different pages, so each is checked by name. The fourth pane must still
    // have no address at this point.
    EXPECT_EQ(w.LastNavigation("WebBrowser1"), Utf8(query::InstructionPage()));
    EXPECT_EQ(w.LastNavigation("WebBrowser2"), Utf8(query::CounterPage()));
    EXPECT_TRUE(w.form1.WebBrowser1.Silent());
    EXPECT_TRUE(w.form1.WebBrowser2.Silent());
    EXPECT_TRUE(w.form1.WebBrowser4.LocationURL().empty());
    EXPECT_EQ(w.toolkit.headlessShell32().IconCount(), 1u);
}

TEST(StartUp, ShowsOnlyTheDictionaryRow) {
    HeadlessWindow w;
    EXPECT_FALSE(w.form1.Command0.Visible());
    // Starts at 0 to include the contact button, giving thirteen visible buttons in this row: the
    // contact button and twelve sites.
    for (std::int16_t i = 0; i <= 12; ++i) EXPECT_TRUE(w.form1.Command1(i).Visible()) << i;
    for (auto* row : {&w.form1.Command2, &w.form1.Command3, &w.form1.Command4})
        for (std::int16_t i = row->LBound(); i <= row->UBound(); ++i)
            EXPECT_FALSE((*row)(i).Visible()) << row->Name() << i;
}

TEST(StartUp, PutsEveryRowOnTheDictionaryRowsLine) {
    HeadlessWindow w;
    // The dictionary row is the reference for the others. They are hidden at this point, but must
    // already sit at this height for when a mode shows them.
    const float line = w.form1.Command1(1).Top();
    EXPECT_EQ(line, 430);
    for (auto* row : {&w.form1.Command2, &w.form1.Command3, &w.form1.Command4})
        for (std::int16_t i = row->LBound(); i <= row->UBound(); ++i)
            EXPECT_EQ((*row)(i).Top(), line) << row->Name() << i;
}

TEST(StartUp, GivesTheCounterPaneTheContactButtonsRectangle) {
    HeadlessWindow w;
    const auto& contact = w.form1.Command1(0);
    const auto& counter = w.form1.WebBrowser2;
    EXPECT_EQ(counter.Left(), contact.Left());
    EXPECT_EQ(counter.Top(), contact.Top());
    EXPECT_EQ(counter.Width(), contact.Width());
    EXPECT_EQ(counter.Height(), contact.Height());
}

TEST(StartUp, RunsItsStepsInOrder) {
    HeadlessWindow w;
    // The journal is not cleared here, because the entries of interest were written while the
    // window was being constructed.
    const Journal& j = w.journal();
    const long listIndex = j.IndexOf("ListIndex Combo1 0");
    const long prompt = j.IndexOf("Text Text1 请输入您要查询的内容");
    const long topmost = j.IndexOf("SetWindowPos HWND_TOPMOST 0,0,0,0 3");
    const long silent1 = j.IndexOf("Silent WebBrowser1 1");
    const long instruction = j.IndexOf("Navigate WebBrowser1 ");
    const long counter = j.IndexOf("Navigate WebBrowser2 ");
    const long trayAdd = j.IndexOf("Shell_NotifyIconW NIM_ADD");
    const long shown = j.IndexOf("Visible Form1 1");
    // A missing entry yields a negative index, which would satisfy the less-than checks below.
    // Requiring every step to be present first keeps those comparisons meaningful.
    for (long step : {listIndex, prompt, topmost, silent1, instruction, counter, trayAdd, shown})
        ASSERT_GE(step, 0);
    EXPECT_LT(listIndex, prompt);
    EXPECT_LT(prompt, topmost);
    EXPECT_LT(topmost, silent1);
    EXPECT_LT(silent1, instruction);
    EXPECT_LT(instruction, counter);
    EXPECT_LT(counter, trayAdd);
    EXPECT_LT(trayAdd, shown);
}

TEST(StartUp, SubclassesTheWindowAfterAddingTheIcon) {
    // The window must not be shown yet, since the Load handler is replaced first.
    HeadlessWindow w(false);
    auto& user32 = w.toolkit.user32();
    const HWND hWnd = w.form1.Me.hWnd();
    // Read before Show, because loading the form overwrites this value.
    const auto original = user32.GetWindowLongA(hWnd, GWL_WNDPROC);
    // The icon must already be there when the new procedure is installed.
    w.form().events.Load = [&] {
        // Assigning events.Load replaces the form's own handler, so the wrapper has to call
        // Form_Load itself or nothing would be set up.
        w.form1.Form_Load();
        EXPECT_EQ(w.toolkit.headlessShell32().IconCount(), 1u);
    };
    w.form1.Show();
    // Both fields must hold the procedure that was in place before loading; SavedWndProc is the
    // value found in the window again after unloading.
    EXPECT_EQ(w.module1.SavedWndProc, original);
    EXPECT_EQ(w.module1.PrevWndProc, original);
    EXPECT_EQ(user32.GetWindowLongA(hWnd, GWL_WNDPROC), ToLong(&w.form1.mainWindowProc));
}

TEST(StartUp, WithoutANotificationAreaStillOpensTheWindow) {
    HeadlessWindow w(false);
    // Both refusals have to be set before Show, as start-up makes its requests during that call.
    w.toolkit.headlessShell32().trayAvailable = false;
    w.toolkit.headlessUser32().refuse = true;  // and a desktop that will not pin windows
    w.form1.Show();
    EXPECT_TRUE(w.form().Visible());
    // The state records the window as on top even though the desktop refused the request.
    EXPECT_EQ(w.form1.OnTopState, 1);
    EXPECT_EQ(w.toolkit.headlessShell32().IconCount(), 0u);
    EXPECT_EQ(w.form().Focus(), "Text1");
}

TEST(Activation, SelectsTheWholeTextEachTimeTheWindowComesBack) {
    HeadlessWindow w;
    w.form().Type(u"hello");
    // Collapses the selection to a caret, so that a full selection afterwards must come from the
    // activation.
    w.form().TextBoxNamed("Text1").SetSelStart(2);
    w.form().MoveFocus("Combo1");
    // Hiding and showing again is what makes the window active a second time.
    w.form().SetVisible(false);
    w.form().SetVisible(true);
    EXPECT_EQ(w.text1().SelectedText(), u"hello");
    EXPECT_EQ(w.form().Focus(), "Text1");
}

struct CloseWay {
    const char* name;
    // Takes the window as a parameter and captures nothing, so each way of closing can be a plain
    // function pointer.
    void (*close)(HeadlessWindow&);
};

class Shutdown : public ::testing::TestWithParam<CloseWay> {};

TEST_P(Shutdown, RemovesTheIconBeforeRestoringTheWindowProcedure) {
    HeadlessWindow w;
    // Fetched while the form still exists, for use inside the unload handler.
    const HWND hWnd = w.form1.Me.hWnd();
    auto& user32 = w.toolkit.user32();
    w.form().events.Unload = [&] {
        // The wrapper takes the place of the form's own handler, so it must run Form_Unload before
        // looking at the result. The original procedure has to be back while the window still
        // exists.
        w.form1.Form_Unload();
        EXPECT_EQ(user32.GetWindowLongA(hWnd, GWL_WNDPROC), w.module1.SavedWndProc);
    };
    w.journal().Clear();
    GetParam().close(w);
    const Journal& j = w.journal();
    // Guards the next comparison: a negative index for a missing entry would count as earlier than
    // the destruction.
    ASSERT_GE(j.IndexOf("Shell_NotifyIconW NIM_DELETE"), 0);
    EXPECT_LT(j.IndexOf("Shell_NotifyIconW NIM_DELETE"), j.IndexOf("Destroy Form1"));
    EXPECT_EQ(w.toolkit.headlessShell32().IconCount(), 0u);
    EXPECT_TRUE(w.form().Unloaded());
    // One removal in total, whichever way the window was closed.
    EXPECT_EQ(j.Count("Shell_NotifyIconW NIM_DELETE"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, Shutdown,
    ::testing::Values(CloseWay{"CloseBox", [](HeadlessWindow& w) { w.form().UserClose(); }},
                      CloseWay{"ExitEntry",
                               [](HeadlessWindow& w) {
                                   // The choice is queued before the click, because the right
                                   // button opens the menu and takes the answer during that same
                                   // call.
                                   w.form().ChooseFromNextPopup("mnuExit");
                                   w.toolkit.headlessShell32().SendMouse(platform::WM_RBUTTONUP);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shutdown, EndingTheProgramUnloadsTheWindowFirst) {
    // Declared outside the inner block so that the toolkit is still there to be asked after the
    // form is gone.
    HeadlessToolkit toolkit;
    Module1 module1;
    {
        Form1 form1(toolkit, module1);
        form1.Show();
        // Confirms the icon existed, without which the zero after the block would prove nothing.
        // Leaving the block destroys the form with no close request from the user.
        EXPECT_EQ(toolkit.headlessShell32().IconCount(), 1u);
    }
    EXPECT_EQ(toolkit.headlessShell32().IconCount(), 0u);
}

TEST(Shutdown, TheRemovedIconIsTheOneThatWasAdded) {
    HeadlessWindow w;
    w.form().UserClose();
    const auto& calls = w.toolkit.headlessShell32().calls;
    // The list still contains the call from start-up, so entry 0 is the addition and entry 1 the
    // removal. The size is asserted because both are indexed below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, platform::NIM_DELETE);
    // The shell identifies an icon by its window handle together with its number, so both must
    // agree for the removal to reach the right icon.
    EXPECT_EQ(calls[1].second.hWnd, calls[0].second.hWnd);
    EXPECT_EQ(calls[1].second.uID, calls[0].second.uID);
}

}  // namespace
}  // namespace tavrin::testing
