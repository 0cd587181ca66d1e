// The input box's click, double-click and change rules, and the main pane's focus hand-back.
#include <gtest/gtest.h>

#include "HeadlessWindow.h"

namespace tavrin::testing {
namespace {

using namespace platform::headless;

// Checks how the input box reacts to clicks, double-clicks and edits, and when focus given to the
// main pane is handed back to the box. Each test builds its own HeadlessWindow, acts as the user
// through it, then reads the control state or the journal of recorded effects. The focus tests
// turn on RefocusPending: start-up and each key set it to 1, and the next focus of WebBrowser1
// uses it up and returns focus to Text1. With any other tested value the pane keeps the focus.
TEST(InputBoxClick, SelectsTheWholeTextWhereverItLands) {
    HeadlessWindow w;
    // Start-up leaves the focus in Text1, so it is moved away first; otherwise the focus check
    // below would hold without the click.
    w.form().MoveFocus("Combo1");
    w.text1().UserClick(3);
    EXPECT_EQ(w.text1().SelectedText(), w.Text());
    EXPECT_EQ(w.form().Focus(), "Text1");
    w.form().Type(u"x");  // the first character replaces the prompt
    EXPECT_EQ(w.Text(), u"x");
}

TEST(InputBoxDoubleClick, PutsTheCaretAtTheEndWithNothingSelected) {
    HeadlessWindow w;
    // The text has 11 characters, so the expected caret position 11 is the end and not the edge of
    // the clicked word.
    w.SetInput(u"hello world");
    w.text1().UserDoubleClick(2);  // inside the first word
    EXPECT_EQ(w.text1().SelStart(), 11);
    EXPECT_EQ(w.text1().SelLength(), 0);
    EXPECT_EQ(w.form().Focus(), "Text1");
}

struct EmptyingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case list must not capture anything.
    void (*edit)(HeadlessWindow&);
    bool loadsInstructions;
};

class InputBoxChange : public ::testing::TestWithParam<EmptyingCase> {};

TEST_P(InputBoxChange, LoadsTheInstructionPageOnlyWhenTheBoxBecomesEmpty) {
    HeadlessWindow w;
    // Typing replaces the selected prompt, which leaves exactly two characters. The edits below
    // count on that length.
    w.form().Type(u"ab");
    // Start-up has already loaded the instruction page once; clearing the journal keeps that load
    // out of the count.
    w.journal().Clear();
    GetParam().edit(w);
    EXPECT_EQ(w.journal().Count("Navigate WebBrowser1 " + Utf8(query::InstructionPage())),
              GetParam().loadsInstructions ? 1u : 0u);
    // Only the page: no encoding, no silence, no counter reload, focus kept.
    EXPECT_EQ(w.journal().Count("Silent "), 0u);
    EXPECT_EQ(w.form().Focus(), "Text1");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, InputBoxChange,
    ::testing::Values(
        EmptyingCase{"SelectAllAndDelete",
                     [](HeadlessWindow& w) {
                         w.text1().SetSelStart(0);
                         w.text1().SetSelLength(2);
                         w.form().PressKey(VK_DELETE);
                     },
                     true},
        EmptyingCase{"BackspaceTheLastCharacters",
                     [](HeadlessWindow& w) {
                         // The first backspace leaves "a" and must not load the page, the second
                         // empties the box, so the expected count is one and not two.
                         w.form().PressKey(VK_BACK, 0, u'\b');
                         w.form().PressKey(VK_BACK, 0, u'\b');
                     },
                     true},
        EmptyingCase{"BackspaceOneOfTwo",
                     [](HeadlessWindow& w) { w.form().PressKey(VK_BACK, 0, u'\b'); }, false},
        EmptyingCase{"SpacesOnly", [](HeadlessWindow& w) { w.SetInput(u"   "); }, false},
        EmptyingCase{"ModePrompt", [](HeadlessWindow& w) { w.form1.Combo1.SetListIndex(2); },
                     false},
        EmptyingCase{"PasteOverEverything",
                     [](HeadlessWindow& w) {
                         w.text1().SetSelStart(0);
                         w.text1().SetSelLength(2);
                         // Pasting an empty string over the full selection is an edit that leaves
                         // nothing behind, so it counts as emptying.
                         w.text1().UserPaste(u"");
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised tests are registered under the Edits prefix, so this plain test can share
// their suite name without clashing.
TEST(InputBoxChange, EmptyingTheBoxLeavesEncodedQueryAlone) {
    HeadlessWindow w;
    w.form1.EncodedQuery = "kept";
    w.SetInput(u"");
    EXPECT_EQ(w.form1.EncodedQuery, "kept");
}

TEST(FocusHandBack, TheFirstFocusOfThePaneAfterStartUpComesBack) {
    HeadlessWindow w;
    w.pane("WebBrowser1").TakeFocus();  // the instruction page grabbing it
    EXPECT_EQ(w.form().Focus(), "Text1");
    // The hand-back resets the flag to 0, which is why the second TakeFocus below is allowed to
    // stay.
    EXPECT_EQ(w.form1.RefocusPending, 0);
    w.pane("WebBrowser1").TakeFocus();
    EXPECT_EQ(w.form().Focus(), "WebBrowser1");
}

TEST(FocusHandBack, ComesBackOnceAfterEachKey) {
    HeadlessWindow w;
    // Uses up the hand-back left over from start-up, so that each one in the loop can be credited
    // to the key typed in that round.
    w.pane("WebBrowser1").TakeFocus();
    w.text1().UserClick(0);
    for (int round = 0; round < 3; ++round) {
        w.form().Type(u"w");
        w.pane("WebBrowser1").TakeFocus();
        EXPECT_EQ(w.form().Focus(), "Text1") << round;
        w.pane("WebBrowser1").TakeFocus();  // the second click into the pane stays there
        EXPECT_EQ(w.form().Focus(), "WebBrowser1") << round;
        // Typing goes to the focused control, so the box needs the focus again before the next
        // round.
        w.text1().UserClick(0);
    }
}

TEST(FocusHandBack, OnlyTheMainPaneHasTheRule) {
    HeadlessWindow w;
    w.pane("WebBrowser2").TakeFocus();
    EXPECT_EQ(w.form().Focus(), "WebBrowser2");
    // The flag is still 1: focusing another pane neither triggers the hand-back nor consumes it.
    EXPECT_EQ(w.form1.RefocusPending, 1);
}

TEST(FocusHandBack, ComparesWithExactlyOne) {
    HeadlessWindow w;
    // A non-zero value other than 1 tells an exact comparison from a plain truth test; it must
    // also come through unchanged.
    w.form1.RefocusPending = 2;
    w.pane("WebBrowser1").TakeFocus();
    EXPECT_EQ(w.form().Focus(), "WebBrowser1");
    EXPECT_EQ(w.form1.RefocusPending, 2);
}

}  // namespace
}  // namespace tavrin::testing
