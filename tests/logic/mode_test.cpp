// The mode list: rows shown, the arrow button and the prompt, per mode.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"

namespace tavrin::testing {
namespace {

// Checks what picking an entry of the mode list does to the window. A mode decides which row of
// site buttons is visible, whether the arrow button Command0 shows, and which prompt is written to
// the input box. The tests pick modes through Combo1, then compare control state, or the whole
// journal where the order and absence of other effects matter. Index -1 selects no mode and leaves
// everything as it was.
struct ModeCase {
    const char* name;
    std::int16_t listIndex;
    const char* row;  // the row whose site buttons show; "" for none
    std::size_t buttonsShown;
    bool arrow;
    const char16_t* prompt;
};

// Counts from index 1 because Command1(0) is the contact button, which stays visible in every
// mode. Including it would turn the dictionary row's 12 into 13.
int VisibleSiteButtons(Form1& f) {
    int n = 0;
    for (auto* row : {&f.Command1, &f.Command2, &f.Command3, &f.Command4})
        for (std::int16_t i = 1; i <= row->UBound(); ++i) n += (*row)(i).Visible();
    return n;
}

class ModeSwitch : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeSwitch, ShowsTheModesRowArrowAndPrompt) {
    const ModeCase& c = GetParam();
    // From every other mode, so the result cannot depend on the mode before.
    for (std::int16_t before = 0; before <= 4; ++before) {
        // Each starting mode gets its own window, so nothing carries over from an earlier pass.
        // When the starting mode equals the tested one, the pass covers picking the same mode
        // twice.
        HeadlessWindow w;
        auto& combo = w.form().ComboNamed("Combo1");
        combo.UserPick(before);
        w.form().Type(u"typed");
        combo.UserPick(c.listIndex);
        Form1& f = w.form1;
        EXPECT_EQ(f.Command0.Visible(), c.arrow);
        EXPECT_EQ(VisibleSiteButtons(f), static_cast<int>(c.buttonsShown))
            << "from mode " << before;
        // The total alone could be right with buttons from the wrong row, so each button is also
        // checked by its row's name. In browse mode the expected name is empty and matches no row,
        // so all of them must be hidden.
        for (auto* row : {&f.Command1, &f.Command2, &f.Command3, &f.Command4})
            for (std::int16_t i = 1; i <= row->UBound(); ++i)
                EXPECT_EQ((*row)(i).Visible(), row->Name() == c.row)
                    << row->Name() << "(" << i << ")";
        // The contact button is not part of any row's switch.
        EXPECT_TRUE(f.Command1(0).Visible());
        EXPECT_EQ(w.Text(), c.prompt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FiveModes, ModeSwitch,
    ::testing::Values(ModeCase{"Mode0_Word", 0, "Command1", 12, false,
                               u"请输入您要查询的内容，默认使用 ‘译典通’"},
                      ModeCase{"Mode1_Translate", 1, "Command2", 9, false,
                               u"请点击以下按钮选择在线翻译方式，默认使用 ‘词霸’"},
                      ModeCase{"Mode2_Browse", 2, "", 0, true, u"请输入您要访问的网址"},
                      ModeCase{"Mode3_Search", 3, "Command3", 13, false,
                               u"请输入您要搜索的内容，默认使用 ‘百度’"},
                      ModeCase{"Mode4_Literature", 4, "Command4", 11, false,
                               u"请输入您要搜索的内容，默认使用 ‘文库’"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModeSwitchPrompts, HoldTheFullWidthCommaTheSpaceAndTheCurlyQuotes) {
    HeadlessWindow w;
    // Mode 2 is left out because its prompt contains none of these characters.
    for (std::int16_t m : {0, 1, 3, 4}) {
        w.form().ComboNamed("Combo1").UserPick(m);
        const std::u16string p = w.Text();
        // The characters are written as escapes, so a lookalike such as an ASCII comma or straight
        // quote in the prompt cannot pass.
        EXPECT_NE(p.find(u'\uFF0C'), std::u16string::npos) << m;
        EXPECT_NE(p.find(u" \u2018"), std::u16string::npos) << m;
        // The closing quote must be the very last character, with no space or full stop after it.
        EXPECT_EQ(p.back(), u'\u2019') << m;
    }
}

TEST(ModeSwitchNone, NoSelectionChangesNothing) {
    HeadlessWindow w;
    w.form().ComboNamed("Combo1").UserPick(3);
    w.form().Type(u"kept");
    w.journal().Clear();
    w.form1.Combo1.SetListIndex(-1);
    // An empty pattern returns the whole journal. The index change itself is the single entry, so
    // no button or text was written.
    EXPECT_EQ(w.journal().Matching(""), std::vector<std::string>{"ListIndex Combo1 -1"});
    EXPECT_EQ(VisibleSiteButtons(w.form1), 13);
}

TEST(ModeSwitchRepick, AppliesTheModeAgainReplacingTypedText) {
    HeadlessWindow w;
    w.form().Type(u"word");
    // Index 0 is already selected after start-up; picking it again still counts as a choice and
    // rewrites the prompt over the typed text.
    w.form().ComboNamed("Combo1").UserPick(0);
    EXPECT_EQ(w.Text(), u"请输入您要查询的内容，默认使用 ‘译典通’");
    EXPECT_EQ(VisibleSiteButtons(w.form1), 12);
}

TEST(ModeSwitchSequence, SearchToLiteratureAndBackShowsElevenThenThirteen) {
    HeadlessWindow w;
    auto& combo = w.form().ComboNamed("Combo1");
    combo.UserPick(3);
    combo.UserPick(4);
    EXPECT_EQ(VisibleSiteButtons(w.form1), 11);
    combo.UserPick(3);
    EXPECT_EQ(VisibleSiteButtons(w.form1), 13);
    // The last button has no counterpart in the shorter rows, so it is the one a wrong loop bound
    // would leave hidden.
    EXPECT_TRUE(w.form1.Command3(13).Visible());
}

TEST(ModeSwitchOrder, WritesArrowThenRowsInOrderThenThePrompt) {
    HeadlessWindow w;
    // Drops the start-up entries, as the comparison below covers the complete journal.
    w.journal().Clear();
    w.form().ComboNamed("Combo1").UserPick(1);
    std::vector<std::string> expected{"ListIndex Combo1 1", "Visible Command0 0"};
    // The rows add up to 12 + 9 + 13 + 11 = 45 writes. With the index, the arrow and the prompt
    // that makes 48 entries. Buttons that are already hidden are written as well, so skipping
    // unchanged ones would alter this journal.
    for (auto [row, count] :
         {std::pair{"Command1", 12}, {"Command2", 9}, {"Command3", 13}, {"Command4", 11}})
        for (int i = 1; i <= count; ++i)
            expected.push_back(std::string("Visible ") + row + "(" + std::to_string(i) + ") " +
                               (std::string(row) == "Command2" ? "1" : "0"));
    expected.push_back("Text Text1 请点击以下按钮选择在线翻译方式，默认使用 ‘词霸’");
    EXPECT_EQ(w.journal().Matching(""), expected);
}

TEST(ModeSwitchEffects, MovesNothingFocusesNothingLoadsNothing) {
    HeadlessWindow w;
    // Done before clearing, so that moving the focus here cannot be mistaken for an effect of the
    // mode change.
    w.form().MoveFocus("Combo1");
    w.journal().Clear();
    w.form().ComboNamed("Combo1").UserPick(2);
    for (const char* effect : {"Move ", "Navigate ", "Refresh ", "SetFocus ", "WindowState "})
        EXPECT_EQ(w.journal().Count(effect), 0u) << effect;
    EXPECT_EQ(w.form().Focus(), "Combo1");
}

}  // namespace
}  // namespace tavrin::testing
