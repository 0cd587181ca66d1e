// Function keys, Enter and the bookkeeping every key does in the input box.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"

namespace tavrin::testing {
namespace {

using namespace platform::headless;

// Checks what keys do in the input box: function keys open the site at that position in the
// current mode, Enter opens the mode's default, and every key does some bookkeeping. Key-down and
// key-press each store the encoded text in EncodedQuery, set RefocusPending to 1 and reload the
// counter pane, before the character reaches the box. Tests therefore pick the mode, set the text,
// focus Text1 and clear the journal before pressing a key. The helper maps F1 to VK_F1 itself, so
// F(12) is VK_F1 + 11.
constexpr std::int16_t F(int n) { return static_cast<std::int16_t>(VK_F1 + n - 1); }

struct KeyCase {
    const char* name;
    std::int16_t mode;
    std::int16_t keyCode;
    std::int16_t shift;
    const char* opens;  // address in the main pane, or nullptr for nothing
};

class FunctionKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FunctionKey, OpensTheModesSiteOrNothingAndAlwaysReloadsTheCounter) {
    const KeyCase& c = GetParam();
    HeadlessWindow w;
    w.form1.Combo1.SetListIndex(c.mode);
    // Must follow the mode change, because selecting a mode writes its prompt into the box.
    w.SetInput(u"a b");
    // The position 1 serves as a marker: a key that opens nothing must leave it alone, while one
    // that opens a site must replace it with a full selection.
    w.text1().SetSelStart(1);  // caret inside the text, nothing selected
    // The key handling belongs to the box; with the focus on a button or the mode list the same
    // key has no effect.
    w.form().MoveFocus("Text1");
    // Start-up leaves this at 1, so it is zeroed to prove that the key press sets it again.
    w.form1.RefocusPending = 0;
    w.journal().Clear();
    w.form().PressKey(c.keyCode, c.shift);

    // These three checks stand outside the branch because the bookkeeping also runs for keys that
    // open nothing. No character is passed here, so there is one reload from key-down and none
    // from key-press.
    EXPECT_EQ(w.form1.EncodedQuery, "a b");
    EXPECT_EQ(w.form1.RefocusPending, 1);
    EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 1u);
    if (c.opens) {
        // Comparing the whole list also rules out a second navigation of the main pane.
        EXPECT_EQ(w.journal().Matching("Navigate WebBrowser1"),
                  std::vector<std::string>{std::string("Navigate WebBrowser1 ") + c.opens});
        EXPECT_EQ(w.text1().SelectedText(), u"a b");
        EXPECT_EQ(w.journal().Count("SetFocus Text1"), 1u);
        // Focus goes back to the box before the counter reloads, so the order of these two steps
        // is part of the expected behaviour.
        EXPECT_LT(w.journal().IndexOf("SetFocus Text1"),
                  w.journal().IndexOf("Refresh WebBrowser2"));
    } else {
        EXPECT_EQ(w.journal().Count("Navigate "), 0u);
        EXPECT_EQ(w.journal().Count("SetFocus "), 0u);
        EXPECT_EQ(w.text1().SelStart(), 1);
        EXPECT_EQ(w.text1().SelLength(), 0);
    }
}

// The cases sit on both sides of each row's end. Translate has nine sites, so F9 opens the last
// and F10 nothing; literature has eleven, so F11 opens and F12 does not. Code 111 lies just below
// VK_F1 (112), and 124 is F13, which opens nothing although the search row has thirteen buttons.
// The two extremes cover the whole 16-bit range of key codes. Shift and Ctrl make no difference to
// F3.
INSTANTIATE_TEST_SUITE_P(
    Modes, FunctionKey,
    ::testing::Values(
        KeyCase{"WordF1", 0, F(1), 0, "http://dict.baidu.com/s?wd=a b"},
        KeyCase{"WordF5", 0, F(5), 0, "http://www.dreye.com.cn/ews/a b--01--.html"},
        KeyCase{"WordF12", 0, F(12), 0, "http://dict.cnki.net/dict_result.aspx?searchword=a b"},
        KeyCase{"TranslateF9", 1, F(9), 0, "http://fanyi.bigear.cn/"},
        KeyCase{"TranslateF10", 1, F(10), 0, nullptr},
        KeyCase{"TranslateF12", 1, F(12), 0, nullptr}, KeyCase{"BrowseF1", 2, F(1), 0, nullptr},
        KeyCase{"BrowseF12", 2, F(12), 0, nullptr},
        KeyCase{"SearchF12", 3, F(12), 0,
                "http://www.qihoo.com/wenda.php?kw=a b&ff=1&do=search&noq=q&src=nindex"},
        KeyCase{"SearchF13", 3, 124, 0, nullptr},
        KeyCase{"LiteratureF11", 4, F(11), 0, "http://lib.qqhru.edu.cn/opac/Login.aspx"},
        KeyCase{"LiteratureF12", 4, F(12), 0, nullptr}, KeyCase{"NoModeF1", -1, F(1), 0, nullptr},
        KeyCase{"ShiftF3", 0, F(3), vbShiftMask, "http://dict.youdao.com/search?q=a b"},
        KeyCase{"CtrlF3", 0, F(3), vbCtrlMask, "http://dict.youdao.com/search?q=a b"},
        KeyCase{"KeyBelowF1", 0, 111, 0, nullptr}, KeyCase{"Letter", 0, 'A', 0, nullptr},
        KeyCase{"ArrowUp", 0, 38, 0, nullptr}, KeyCase{"Minimum", 0, -32768, 0, nullptr},
        KeyCase{"Maximum", 0, 32767, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FunctionKeyEdges, F1WithAnEmptyBoxOpensTheSiteAndSelectsNothing) {
    HeadlessWindow w;
    w.SetInput(u"");
    w.form().MoveFocus("Text1");
    w.form().PressKey(F(1));
    // An empty query still opens the site, with nothing after the equals sign.
    EXPECT_EQ(w.LastNavigation(), "http://dict.baidu.com/s?wd=");
    EXPECT_EQ(w.text1().SelLength(), 0);
}

TEST(FunctionKeyEdges, F5OpensWhatTheButtonOpens) {
    HeadlessWindow w;
    w.SetInput(u"中文");
    w.form().MoveFocus("Text1");
    w.form().PressKey(F(5));
    // Saved before the click, since the click records a newer navigation.
    const std::string byKey = w.LastNavigation();
    w.button("Command1", 5).UserClick();
    EXPECT_EQ(w.LastNavigation(), byKey);
    // Each Chinese character becomes its three UTF-8 bytes in percent form, so the two characters
    // give six escapes.
    EXPECT_EQ(byKey, "http://www.dreye.com.cn/ews/%E4%B8%AD%E6%96%87--01--.html");
}

TEST(FunctionKeyEdges, NoKeyOpensTheContactButtonOrTheLastSearchSite) {
    HeadlessWindow w;
    // Modes 0 and 3 are the ones whose rows go with the contact button and with a thirteenth site.
    for (std::int16_t mode : {0, 3}) {
        w.form1.Combo1.SetListIndex(mode);
        w.form().MoveFocus("Text1");
        // Sweeps 601 codes per mode, from below zero to well past the function keys, so an index
        // that runs off either end of a row would show up.
        for (int code = -200; code <= 400; ++code)
            w.form().PressKey(static_cast<std::int16_t>(code));
    }
    EXPECT_EQ(w.pane("WebBrowser4").Navigations().size(), 0u);
    for (const auto& url : w.pane("WebBrowser1").Navigations())
        EXPECT_EQ(Utf8(url).find("gougou"), std::string::npos);
}

TEST(FunctionKeyEdges, KeysOnAButtonOrTheModeListDoNothing) {
    HeadlessWindow w;
    for (std::string focus : {"Command1(2)", "Combo1"}) {
        w.form().MoveFocus(focus);
        w.journal().Clear();
        w.form().PressKey(F(2));
        w.form().PressKey(VK_RETURN, 0, u'\r');
        // An empty journal is stricter than checking for navigation: the counter must not reload
        // either.
        EXPECT_EQ(w.journal().Entries().size(), 0u) << focus;
    }
}

TEST(Typing, EveryCharacterReloadsTheCounterTwiceAndEncodesTheTextBeforeIt) {
    HeadlessWindow w;
    w.form().Type(u"ab");  // replaces the selected prompt
    EXPECT_EQ(w.Text(), u"ab");
    // When "b" is handled the box still holds "a", and that is what gets encoded. The stored query
    // thus trails the visible text by one character.
    EXPECT_EQ(w.form1.EncodedQuery, "a");
    w.journal().Clear();
    w.form().Type(u"c");
    // One reload comes from key-down and one from key-press.
    EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 2u);
    EXPECT_EQ(w.form1.EncodedQuery, "ab");
}

TEST(Typing, KeysWithoutACharacterReloadOnce) {
    HeadlessWindow w;
    w.form().Type(u"ab");
    // These keys have a key-down but produce no character, so the key-press half and its reload
    // drop out. Delete belongs here although it changes the text.
    for (std::int16_t key : {VK_LEFT, VK_HOME, VK_DELETE}) {
        w.journal().Clear();
        w.form().PressKey(key);
        EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 1u) << key;
    }
}

TEST(Typing, InputMethodCommitRunsTheKeyPressBookkeeping) {
    HeadlessWindow w;
    w.form().Type(u"x");
    w.form1.RefocusPending = 0;
    w.journal().Clear();
    // An input method delivers finished characters without key-downs. Each of the two runs
    // key-press once, which gives the two reloads expected below.
    w.text1().UserCommit(u"中文");
    EXPECT_EQ(w.Text(), u"x中文");
    EXPECT_EQ(w.form1.EncodedQuery,
              "x%E4%B8%AD");  // the text as it stood before the last character
    EXPECT_EQ(w.form1.RefocusPending, 1);
    EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 2u);
}

struct EnterCase {
    const char* name;
    std::int16_t mode;
    // The raw text put in the box, also expected back unchanged after Enter.
    const char16_t* input;
    const char* opens;
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, OpensTheModesDefaultSwallowsTheReturnAndSelectsAll) {
    const EnterCase& c = GetParam();
    HeadlessWindow w;
    w.form1.Combo1.SetListIndex(c.mode);
    w.SetInput(c.input);
    w.form().MoveFocus("Text1");
    w.journal().Clear();
    // The third argument is the character that follows the key-down; without it the key-press
    // half, where the return is swallowed, would not run.
    w.form().PressKey(VK_RETURN, 0, u'\r');

    // For an empty box in browse mode the expected entry ends right after the pane's name: the
    // pane is still navigated, with an empty address.
    EXPECT_EQ(w.journal().Matching("Navigate WebBrowser1"),
              std::vector<std::string>{std::string("Navigate WebBrowser1 ") + c.opens});
    EXPECT_EQ(w.Text(), c.input);  // no carriage return typed
    EXPECT_EQ(w.journal().Count("Beep"), 0u);
    EXPECT_EQ(w.text1().SelectedText(), c.input);
    EXPECT_EQ(w.form().Focus(), "Text1");
    // Key-down and key-press each reload the counter.
    EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 2u);
}

// Only the dictionary case expects escaped Chinese; browse, search and literature pass the text on
// as typed. Ampersand, hash, percent sign and spaces stay as they are in all of them. Translate
// ignores the text and opens a fixed address.
INSTANTIATE_TEST_SUITE_P(
    Modes, EnterKey,
    ::testing::Values(EnterCase{"Word_ChineseAmpersandHash", 0, u"中 a&b#c",
                                "http://www.dreye.com.cn/ews/%E4%B8%AD a&b#c--01--.html"},
                      EnterCase{"Translate_AnyText", 1, u"anything", "http://fy.iciba.com/"},
                      EnterCase{"Translate_Empty", 1, u"", "http://fy.iciba.com/"},
                      EnterCase{"Browse_AddressWithoutScheme", 2, u"example.org/a b?x=中",
                                "example.org/a b?x=中"},
                      EnterCase{"Browse_Empty", 2, u"", ""},
                      EnterCase{"Browse_SpacesOnly", 2, u"   ", "   "},
                      EnterCase{"Search_ChineseAmpersandHash", 3, u"中 a&b#c",
                                "http://www.baidu.com/s?wd=中 a&b#c"},
                      EnterCase{"Search_Empty", 3, u"", "http://www.baidu.com/s?wd="},
                      EnterCase{"Literature_PercentAndChinese", 4, u"100% 中文",
                                "http://wenku.baidu.com/search?word=100% 中文"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnterKeyDefaults, InSearchAndLiteratureOpenWhatTheFirstButtonOpens) {
    for (auto [mode, row] :
         {std::pair<std::int16_t, const char*>{3, "Command3"}, {4, "Command4"}}) {
        HeadlessWindow w;
        w.form().ComboNamed("Combo1").UserPick(mode);
        w.SetInput(u"中 a&b#c");
        w.form().MoveFocus("Text1");
        w.form().PressKey(VK_RETURN, 0, u'\r');
        // Taken before the button click, which overwrites the last navigation.
        const std::string byEnter = w.LastNavigation();
        w.button(row, 1).UserClick();
        EXPECT_EQ(w.LastNavigation(), byEnter) << row;
    }
}

TEST(EnterKeyDefaults, WithNoModeSelectedTheReturnGoesOnToTheBox) {
    HeadlessWindow w;
    // Index -1 means no mode is selected, so Enter has no default to open.
    w.form1.Combo1.SetListIndex(-1);
    w.SetInput(u"abc");
    w.form().MoveFocus("Text1");
    w.form1.RefocusPending = 0;
    w.journal().Clear();
    w.form().PressKey(VK_RETURN, 0, u'\r');
    EXPECT_EQ(w.journal().Count("Navigate "), 0u);
    EXPECT_EQ(w.journal().Count("Beep"), 1u);  // the box's own handling of an unswallowed return
    // The bookkeeping does not depend on a mode: the query is encoded, the flag set and the
    // counter reloaded by both key-down and key-press.
    EXPECT_EQ(w.form1.EncodedQuery, "abc");
    EXPECT_EQ(w.form1.RefocusPending, 1);
    EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 2u);
}

TEST(EnterKeyDefaults, DoesNotSetSilentAgainOutsideTheDispatchers) {
    for (std::int16_t mode : {2, 3, 4}) {
        // A new window per mode keeps one mode's journal and focus from affecting the next.
        HeadlessWindow w;
        w.form1.Combo1.SetListIndex(mode);
        w.form().MoveFocus("Text1");
        // Start-up sets the panes silent, so those entries have to go before counting.
        w.journal().Clear();
        w.form().PressKey(VK_RETURN, 0, u'\r');
        EXPECT_EQ(w.journal().Count("Silent "), 0u) << mode;
    }
}

}  // namespace
}  // namespace tavrin::testing
