// The tray menu's commands: show/hide, always-on-top, contact, exit.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"

namespace tavrin::testing {
namespace {

using namespace platform;

// Drives the tray menu from outside: the entry is queued first, because the popup opens and takes
// its choice within the right-button release that follows. Each test builds its own window, so it
// begins in the state start-up leaves, then reads the form, the WindowShown flag, the captions or
// the journal. The show entry and an icon click both change WindowShown, but the icon leaves the
// caption alone, so some tests mix the two routes to tell flag and caption apart.
void Choose(HeadlessWindow& w, const char* entry) {
    w.form().ChooseFromNextPopup(entry);
    w.toolkit.headlessShell32().SendMouse(WM_RBUTTONUP);
}
void ClickIcon(HeadlessWindow& w) { w.toolkit.headlessShell32().SendMouse(WM_LBUTTONUP); }

struct Shown {
    bool visible;
    std::int16_t state;
    std::int32_t windowShown;
    const char16_t* caption;
};

void ExpectShown(HeadlessWindow& w, const Shown& s, const char* where) {
    EXPECT_EQ(w.form().Visible(), s.visible) << where;
    EXPECT_EQ(w.form().WindowState(), s.state) << where;
    EXPECT_EQ(w.module1.WindowShown, s.windowShown) << where;
    EXPECT_EQ(w.form1.mnuShow.Caption(), s.caption) << where;
}

// The caption names what the next use will do, not the present state, so a visible window goes
// with the entry for hiding.
const Shown kShownNamedHide{true, vbNormal, 1, u"隐藏窗口"};
const Shown kHiddenNamedShow{false, vbMinimized, 0, u"显示窗口"};

TEST(ShowEntry, RightAfterStartUpShowsTheVisibleWindowThenHidesIt) {
    HeadlessWindow w;
    Choose(w, "mnuShow");
    ExpectShown(w, kShownNamedHide, "first use");
    Choose(w, "mnuShow");
    ExpectShown(w, kHiddenNamedShow, "second use");
}

TEST(ShowEntry, DecidesByWindowShownNotByWhatTheIconDid) {
    HeadlessWindow w;
    Choose(w, "mnuShow");  // shown, caption "隐藏窗口"
    Choose(w, "mnuShow");  // hidden, caption "显示窗口"
    ClickIcon(w);          // shown through the icon: the caption stays
    ExpectShown(w, Shown{true, vbNormal, 1, u"显示窗口"}, "after the icon");
    Choose(w, "mnuShow");  // WindowShown is 1, so this hides, whatever the caption says
    ExpectShown(w, kHiddenNamedShow, "after the entry");
}

TEST(ShowEntry, ShowsAWindowTheIconHid) {
    HeadlessWindow w;
    ClickIcon(w);
    ASSERT_FALSE(w.form().Visible());
    // The icon click left WindowShown at 0, so the entry shows the window here; with 1 it would
    // hide it.
    Choose(w, "mnuShow");
    ExpectShown(w, kShownNamedHide, "after the entry");
}

TEST(ShowEntry, ShowingActivatesWithTheInputSelected) {
    HeadlessWindow w;
    // Hiding the window first leaves the activating to the entry; otherwise the activity and focus
    // left from start-up could satisfy the checks.
    ClickIcon(w);
    Choose(w, "mnuShow");
    EXPECT_TRUE(w.form().Active());
    EXPECT_EQ(w.form().Focus(), "Text1");
}

TEST(OnTopEntry, TogglesTheBandCaptionAndStateTogether) {
    HeadlessWindow w;
    // The first use already unpins, as start-up leaves the window on top; the states then run 0,
    // 1, 0.
    const struct {
        bool topmost;
        std::int16_t state;
        const char16_t* caption;
    } steps[] = {{false, 0, u"窗口置顶"}, {true, 1, u"取消置顶"}, {false, 0, u"窗口置顶"}};
    for (const auto& s : steps) {
        Choose(w, "zhiding");
        EXPECT_EQ(w.form().Topmost(), s.topmost);
        EXPECT_EQ(w.form1.OnTopState, s.state);
        EXPECT_EQ(w.form1.zhiding.Caption(), s.caption);
    }
}

TEST(OnTopEntry, WritesTheCaptionBeforeTheZOrder) {
    HeadlessWindow w;
    w.journal().Clear();
    Choose(w, "zhiding");
    EXPECT_LT(w.journal().IndexOf("Caption zhiding 窗口置顶"),
              w.journal().IndexOf("SetWindowPos HWND_NOTOPMOST"));
}

TEST(OnTopEntry, ChangesStateAndCaptionEvenWhenThePlatformRefuses) {
    HeadlessWindow w;
    // Set after start-up, so that the refusal meets the menu's own call; state and caption change
    // without regard to its result.
    w.toolkit.headlessUser32().refuse = true;
    Choose(w, "zhiding");
    EXPECT_EQ(w.form1.OnTopState, 0);
    EXPECT_EQ(w.form1.zhiding.Caption(), u"窗口置顶");
}

TEST(ContactEntry, DropsAlwaysOnTopSoTheNextOnTopUsePinsAgain) {
    HeadlessWindow w;
    Choose(w, "connect");
    EXPECT_FALSE(w.form().Topmost());
    EXPECT_EQ(w.form1.zhiding.Caption(), u"窗口置顶");
    EXPECT_EQ(w.LastNavigation("WebBrowser4"), Utf8(query::ChatLink()));
    // Had the contact entry left OnTopState at 1, this toggle would give 0 and unpin instead of
    // pinning.
    Choose(w, "zhiding");
    EXPECT_TRUE(w.form().Topmost());
    EXPECT_EQ(w.form1.OnTopState, 1);
}

TEST(ContactEntry, DoesNotEncodeSilenceOrRefresh) {
    HeadlessWindow w;
    w.SetInput(u"中");
    w.journal().Clear();
    Choose(w, "connect");
    EXPECT_EQ(w.form1.EncodedQuery, "");
    EXPECT_EQ(w.journal().Count("Silent "), 0u);
    EXPECT_EQ(w.journal().Count("Refresh "), 0u);
}

TEST(SeparatorEntry, DoesNothing) {
    HeadlessWindow w;
    w.journal().Clear();
    Choose(w, "mnuSwp");
    // The empty pattern matches the whole journal, so the list is exact: the popup, then the
    // forwarded message with icon 1 and 517, which is WM_RBUTTONUP.
    EXPECT_EQ(w.journal().Matching(""),
              (std::vector<std::string>{"PopupMenu mnuTray mnuShow", "DefWindowProc 2025 1 517"}));
}

TEST(ExitEntry, UnloadsTheWindowAndRemovesTheIcon) {
    HeadlessWindow w;
    Choose(w, "mnuExit");
    EXPECT_TRUE(w.form().Unloaded());
    EXPECT_EQ(w.toolkit.headlessShell32().IconCount(), 0u);
}

}  // namespace
}  // namespace tavrin::testing
