#pragma once
// One query session, written once and run on both toolkits: on the in-memory one
// (tests/logic) and on the real window (tests/qt). Each side gives a driver that does the
// user's actions on its own controls and tells what the main pane was asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "query/MakerSite.h"

namespace tavrin::testing {

enum class UserKey { F3, Enter, SelectAll, Delete };

class ScenarioDriver {
public:
    virtual ~ScenarioDriver() = default;

    // The user's actions. Keys and typing go to whichever control holds the focus.
    virtual void Type(std::u16string_view text) = 0;
    virtual void Press(UserKey key) = 0;
    virtual void ClickInputBox() = 0;
    virtual void PickMode(std::int16_t index) = 0;

    // What the window shows.
    virtual std::u16string InputText() = 0;
    virtual std::u16string SelectedText() = 0;
    virtual std::string FocusedControl() = 0;
    // Whether the main pane has been asked for `address` since the user's last action (on the
    // real window: the page's request went out).
    virtual bool MainPaneAskedFor(std::u16string_view address) = 0;
};

// From the window as it starts (word lookup, the prompt selected in the focused input box): a
// word looked up with F3, the box emptied, then a search with Enter.
inline void RunQueryScenario(ScenarioDriver& user) {
    user.Type(u"hello 世界");
    EXPECT_EQ(user.InputText(), u"hello 世界") << "the first key replaces the selected prompt";

    user.Press(UserKey::F3);
    EXPECT_TRUE(user.MainPaneAskedFor(u"http://dict.youdao.com/search?q=hello %E4%B8%96%E7%95%8C"));
    EXPECT_EQ(user.SelectedText(), u"hello 世界");
    EXPECT_EQ(user.FocusedControl(), "Text1");

    user.Press(UserKey::SelectAll);
    user.Press(UserKey::Delete);
    EXPECT_EQ(user.InputText(), u"");
    EXPECT_TRUE(user.MainPaneAskedFor(query::InstructionPage()));
    EXPECT_EQ(user.FocusedControl(), "Text1");

    user.PickMode(3);
    EXPECT_EQ(user.InputText(), u"请输入您要搜索的内容，默认使用 ‘百度’");
    user.ClickInputBox();
    EXPECT_EQ(user.SelectedText(), user.InputText());
    user.Type(u"a b");
    user.Press(UserKey::Enter);
    EXPECT_TRUE(user.MainPaneAskedFor(u"http://www.baidu.com/s?wd=a b"))
        << "Baidu, with the text as typed";
    EXPECT_EQ(user.InputText(), u"a b");
    EXPECT_EQ(user.SelectedText(), u"a b");
    EXPECT_EQ(user.FocusedControl(), "Text1");
}

}  // namespace tavrin::testing
