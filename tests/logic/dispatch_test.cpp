// Site-button clicks, the row dispatchers and the contact action.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"

namespace tavrin::testing {
namespace {

// The mode is picked in the combo box before the button of that row is clicked, and the address is
// the full text expected in the journal.
struct RowClick {
    const char* row;
    std::int16_t mode;
    std::int16_t index;
    const char* address;  // for the input "中 a&b#c"
};

class SiteButtonClick : public ::testing::TestWithParam<RowClick> {};

// One button of each row, including the last element of each and a raw-text row.
TEST_P(SiteButtonClick, OpensTheSiteThenSilencesThenReloadsTheCounter) {
    const RowClick& c = GetParam();
    HeadlessWindow w;
    w.form().ComboNamed("Combo1").UserPick(c.mode);
    w.SetInput(u"中 a&b#c");
    w.journal().Clear();
    w.button(c.row, c.index).UserClick();

    // Clearing the journal just before the click leaves only the click's own entries, so this list
    // fixes both their order and that nothing else happens.
    EXPECT_EQ(w.journal().Matching(""),
              (std::vector<std::string>{std::string("Navigate WebBrowser1 ") + c.address,
                                        "Silent WebBrowser1 1", "Refresh WebBrowser2"}));
    // Only the non-ASCII character is encoded, as its UTF-8 bytes E4 B8 AD; the space, & and #
    // stay as typed. The field is filled even when the site takes the raw text or no query at all.
    EXPECT_EQ(w.form1.EncodedQuery, "%E4%B8%AD a&b#c");
}

INSTANTIATE_TEST_SUITE_P(
    EveryRow, SiteButtonClick,
    ::testing::Values(RowClick{"Command1", 0, 3, "http://dict.youdao.com/search?q=%E4%B8%AD a&b#c"},
                      RowClick{"Command1", 0, 12,
                               "http://dict.cnki.net/dict_result.aspx?searchword=%E4%B8%AD a&b#c"},
                      RowClick{"Command1", 0, 1, "http://dict.baidu.com/s?wd=中 a&b#c"},
                      RowClick{"Command2", 1, 9, "http://fanyi.bigear.cn/"},
                      RowClick{"Command3", 3, 13, "http://www.gougou.com/search?search=中 a&b#c"},
                      RowClick{"Command4", 4, 11, "http://lib.qqhru.edu.cn/opac/Login.aspx"}),
    [](const auto& info) {
        return std::string(info.param.row) + "_" + std::to_string(info.param.index);
    });

// Typing "cat" first gives the form an older text, so a click that relied on what the key events
// left behind would open the wrong address.
TEST(SiteButtonClickInput, UsesTheTextShownAtTheMomentOfTheClick) {
    HeadlessWindow w;
    w.form().Type(u"cat");
    w.SetInput(u"dog");  // changed without a key: only the click can pick it up
    w.button("Command1", 3).UserClick();
    EXPECT_EQ(w.LastNavigation(), "http://dict.youdao.com/search?q=dog");
    EXPECT_EQ(w.form1.EncodedQuery, "dog");
}

// Empty input is not a reason to skip: the navigation still takes place and the stored query
// becomes empty.
TEST(SiteButtonClickInput, AnEmptyBoxOpensTheSiteWithAnEmptyQuery) {
    HeadlessWindow w;
    w.SetInput(u"");
    w.button("Command1", 5).UserClick();
    EXPECT_EQ(w.LastNavigation(), "http://www.dreye.com.cn/ews/--01--.html");
    EXPECT_EQ(w.form1.EncodedQuery, "");
}

// A repeated click on the same site is not dropped as a duplicate, even though text and address
// are unchanged.
TEST(SiteButtonClickInput, TwoClicksMakeTwoNavigationsAndTwoRefreshes) {
    HeadlessWindow w;
    w.SetInput(u"x");
    w.journal().Clear();
    w.button("Command1", 2).UserClick();
    w.button("Command1", 2).UserClick();
    EXPECT_EQ(w.journal().Count("Navigate WebBrowser1 "), 2u);
    EXPECT_EQ(w.journal().Count("Refresh WebBrowser2"), 2u);
}

// Start-up leaves one hand-back waiting, so it is spent first; otherwise it could be mistaken for
// one set by the click. Afterwards the pane takes the focus and must keep it.
TEST(SiteButtonClickInput, DoesNotArmTheFocusHandBack) {
    HeadlessWindow w;
    w.pane("WebBrowser1").TakeFocus();  // the start-up hand-back is used up here
    w.form().MoveFocus("Text1");
    w.button("Command1", 2).UserClick();
    EXPECT_EQ(w.form1.RefocusPending, 0);
    w.pane("WebBrowser1").TakeFocus();
    EXPECT_EQ(w.form().Focus(), "WebBrowser1");
}

// Index 0 goes through the same encode, silence and refresh steps as a site button, but its
// navigation goes to WebBrowser4. The main pane's last address is saved beforehand to show that it
// stays put. The query is é, encoded as its two UTF-8 bytes C3 A9.
TEST(ContactButton, EncodesRunsTheContactActionSilencesAndRefreshes) {
    HeadlessWindow w;
    w.SetInput(u"é");
    const std::string mainPage = w.LastNavigation();
    w.journal().Clear();
    w.button("Command1", 0).UserClick();

    EXPECT_EQ(w.form1.EncodedQuery, "%C3%A9");
    EXPECT_EQ(w.journal().Matching(""),
              (std::vector<std::string>{"SetWindowPos HWND_NOTOPMOST 0,0,0,0 3",
                                        "Caption zhiding 窗口置顶",
                                        "Navigate WebBrowser4 " + Utf8(query::ChatLink()),
                                        "Silent WebBrowser1 1", "Refresh WebBrowser2"}));
    EXPECT_EQ(w.form1.OnTopState, 0);
    EXPECT_FALSE(w.form().Topmost());
    EXPECT_EQ(w.LastNavigation(), mainPage);
}

// The second call starts with OnTopState already 0 and must still repeat the window call and the
// navigation, hence two of each, while the end state is the same as after one.
TEST(ContactAction, RunsAllStepsWhetherOrNotPinnedAndTwiceLikeOnce) {
    HeadlessWindow w;
    w.form1.OpenContactChat();
    w.form1.OpenContactChat();
    EXPECT_EQ(w.form1.OnTopState, 0);
    EXPECT_EQ(w.form1.zhiding.Caption(), u"窗口置顶");
    EXPECT_FALSE(w.form().Topmost());
    EXPECT_EQ(w.journal().Count("SetWindowPos HWND_NOTOPMOST"), 2u);
    EXPECT_EQ(w.pane("WebBrowser4").Navigations().size(), 2u);
    EXPECT_EQ(w.LastNavigation("WebBrowser4"),
              "http://wpa.qq.com/msgrd?v=1&uin=" + std::string(query::ContactAccount) +
                  "&site=qq&menu=yes");
}

// The state, the caption and the chat navigation do not depend on the result of the z-order call.
TEST(ContactAction, ChangesStateEvenWhenThePlatformRefusesTheZOrder) {
    HeadlessWindow w;
    w.toolkit.headlessUser32().refuse = true;
    w.form1.OpenContactChat();
    EXPECT_EQ(w.form1.OnTopState, 0);
    EXPECT_EQ(w.form1.zhiding.Caption(), u"窗口置顶");
    EXPECT_EQ(w.pane("WebBrowser4").Navigations().size(), 1u);
}

// Holds a pointer to a dispatcher, so the four can be called directly with indexes that no button
// has.
struct OutOfRange {
    const char* name;
    void (Form1::*dispatcher)(std::int16_t);
    std::int16_t index;
};

class DispatcherOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

// Calling the dispatcher without a click shows which steps are its own: it silences the pane even
// when no site matches, while no refresh appears and the stored query stays as it was.
TEST_P(DispatcherOutOfRange, OpensNothingKeepsTheQueryAndStillSilences) {
    HeadlessWindow w;
    w.form1.EncodedQuery = "kept";
    w.journal().Clear();
    (w.form1.*GetParam().dispatcher)(GetParam().index);
    EXPECT_EQ(w.journal().Matching(""), std::vector<std::string>{"Silent WebBrowser1 1"});
    EXPECT_EQ(w.form1.EncodedQuery, "kept");
}

// Mostly the values just outside each row: translation has 1 to 9, so 0 and 10; dictionary 0 to
// 12, so -1 and 13; search 1 to 13, so 0 and 14; literature ends at 11, so 12. The last case is
// the lowest 16-bit value.
INSTANTIATE_TEST_SUITE_P(
    Indexes, DispatcherOutOfRange,
    ::testing::Values(OutOfRange{"Translation0", &Form1::OpenTranslationSite, 0},
                      OutOfRange{"Translation10", &Form1::OpenTranslationSite, 10},
                      OutOfRange{"DictionaryMinus1", &Form1::OpenDictionarySite, -1},
                      OutOfRange{"Dictionary13", &Form1::OpenDictionarySite, 13},
                      OutOfRange{"Search0", &Form1::OpenSearchSite, 0},
                      OutOfRange{"Search14", &Form1::OpenSearchSite, 14},
                      OutOfRange{"Literature12", &Form1::OpenLiteratureSite, 12},
                      OutOfRange{"LiteratureMinimum", &Form1::OpenLiteratureSite, -32768}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrin::testing
