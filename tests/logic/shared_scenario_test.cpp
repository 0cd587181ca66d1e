// The query session of shared_scenarios/QueryScenario.h on the in-memory toolkit.
#include <gtest/gtest.h>

#include <map>

#include "HeadlessWindow.h"
#include "shared_scenarios/QueryScenario.h"

namespace tavrin::testing {
namespace {

using namespace platform::headless;

// Runs the shared query scenario against the in-memory toolkit. HeadlessDriver translates the
// scenario's abstract actions into calls on a HeadlessWindow, looking keys up in kKeys, and
// answers its questions from the controls and the journal. Every action clears the journal first,
// so a question about navigation refers to the latest action alone.
struct KeyStroke {
    std::int16_t keyCode;
    std::int16_t shift;
    char16_t character;
};

// F3 is VK_F1 + 2. Enter is the one entry with a character, which makes the key-press half run
// too.
const std::map<UserKey, KeyStroke> kKeys = {
    {UserKey::F3, {VK_F1 + 2, 0, 0}},
    {UserKey::Enter, {VK_RETURN, 0, u'\r'}},
    {UserKey::SelectAll, {'A', vbCtrlMask, 0}},
    {UserKey::Delete, {VK_DELETE, 0, 0}},
};

class HeadlessDriver final : public ScenarioDriver {
public:
    explicit HeadlessDriver(HeadlessWindow& w) : w_(w) {}

    void Type(std::u16string_view text) override {
        w_.journal().Clear();
        w_.form().Type(text);
    }
    void Press(UserKey key) override {
        w_.journal().Clear();
        // The lookup throws std::out_of_range for a key without an entry, so a key newly used by
        // the scenario must be added to the map.
        const KeyStroke& k = kKeys.at(key);
        w_.form().PressKey(k.keyCode, k.shift, k.character);
        // Ctrl+A is the box's own editing, which the in-memory box leaves to its user.
        if (key == UserKey::SelectAll && w_.form().Focus() == "Text1") {
            w_.text1().SetSelStart(0);
            w_.text1().SetSelLength(static_cast<std::int32_t>(w_.Text().size()));
        }
    }
    void ClickInputBox() override {
        w_.journal().Clear();
        w_.text1().UserClick(0);
    }
    void PickMode(std::int16_t index) override {
        w_.journal().Clear();
        w_.form().ComboNamed("Combo1").UserPick(index);
    }

    std::u16string InputText() override { return w_.Text(); }
    std::u16string SelectedText() override { return w_.text1().SelectedText(); }
    std::string FocusedControl() override { return w_.form().Focus(); }
    bool MainPaneAskedFor(std::u16string_view address) override {
        // Exactly one match is required; a repeated navigation to the same address makes this
        // false.
        return w_.journal().Count("Navigate WebBrowser1 " + Utf8(address)) == 1;
    }

private:
    // Held by reference, so the window must outlive the driver.
    HeadlessWindow& w_;
};

TEST(QueryScenario, LookUpEmptyAndSearchOnTheInMemoryToolkit) {
    HeadlessWindow w;
    HeadlessDriver driver(w);
    RunQueryScenario(driver);
}

}  // namespace
}  // namespace tavrin::testing
