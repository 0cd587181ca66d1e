// The one place where a window's controls are made from its design and found by name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ControlSet.h"

namespace tavrin::platform {
namespace {

// Controls that say when they go, so the order of destruction shows.
template <typename Kind>
struct Noted : Kind {
    Noted(const ControlDesign& d, std::vector<std::string>& gone) : Kind(d), gone_(gone) {}
    ~Noted() override {
        // The Kind base is still whole while this body runs, so name and index can be read. An
        // array element gets its index appended, as in "Row3"; a single control leaves its bare
        // name.
        gone_.push_back(this->Name() +
                        (this->Index() == kNotAnArray ? "" : std::to_string(this->Index())));
    }
    // A reference, so the list must outlive the control, which writes to it while being destroyed.
    std::vector<std::string>& gone_;
};

struct NotedBox final : Noted<TextBox> {
    using Noted::Noted;
    std::u16string Text() const override { return {}; }
    void SetText(std::u16string_view) override {}
    std::int32_t SelStart() const override { return 0; }
    void SetSelStart(std::int32_t) override {}
    std::int32_t SelLength() const override { return 0; }
    void SetSelLength(std::int32_t) override {}
    void SetFocus() override {}
};

struct NotedPane final : Noted<WebBrowser> {
    using Noted::Noted;
    void Navigate(std::u16string_view) override {}
    void Refresh() override {}
    std::u16string LocationURL() const override { return {}; }
    void SetNewWindowTarget(WebBrowser*) override {}
    void SetFallback(std::u16string_view, std::u16string_view) override {}
    void SetFollowPageFocus(bool) override {}
    void DeferPageToFirstNavigate() override {}
    void DropNewWindows() override {}
    void SetOutsidePrograms(OutsidePrograms, std::vector<std::u16string>) override {}
};

// Hands the same list to the controls it notes, so the ends of different kinds fall into one
// sequence that can be compared as a whole.
struct NotingFactory final : ControlFactory {
    std::unique_ptr<TextBox> MakeTextBox(const ControlDesign& d) override {
        return std::make_unique<NotedBox>(d, gone);
    }
    // The small design has no combo box, so null is enough here; a design with one would need a
    // real control.
    std::unique_ptr<ComboBox> MakeComboBox(const ControlDesign&) override { return nullptr; }
    std::unique_ptr<CommandButton> MakeButton(const ControlDesign& d) override {
        return std::make_unique<Noted<CommandButton>>(d, gone);
    }
    std::unique_ptr<WebBrowser> MakeBrowser(const ControlDesign& d) override {
        return std::make_unique<NotedPane>(d, gone);
    }
    // Menu items are plain and leave no note, which is why the destruction test expects only the
    // five controls.
    std::unique_ptr<MenuItem> MakeMenuItem(const MenuEntryDesign& d) override {
        return std::make_unique<MenuItem>(d);
    }
    // Declare the factory before the ControlSet in a test, so that this list is still alive when
    // the set's controls write to it.
    std::vector<std::string> gone;
};

// Row 3 stands before row 1 on purpose: the bounds must come from the indexes, not from the order
// of the design. Index 2 is left out to make a gap.
FormDesign SmallDesign() {
    FormDesign design;
    design.controls = {
        {.name = "Pane", .kind = ControlKind::WebBrowser},
        {.name = "Box", .kind = ControlKind::TextBox},
        {.name = "Row", .index = 3, .kind = ControlKind::CommandButton, .caption = u"c"},
        {.name = "Row", .index = 1, .kind = ControlKind::CommandButton, .caption = u"a"},
        {.name = "Lone", .kind = ControlKind::CommandButton, .caption = u"x"},
    };
    design.menus = {{.name = "mnu", .entries = {{"first", u"一"}, {"bar", u"-"}, {"last", u"二"}}}};
    return design;
}

TEST(ControlSet, FindsEachControlByNameAndArrayElementsByIndex) {
    NotingFactory factory;
    ControlSet set;
    set.Build(SmallDesign(), factory);

    EXPECT_EQ(set.textBox("Box").Name(), "Box");
    EXPECT_EQ(set.browser("Pane").Name(), "Pane");
    EXPECT_EQ(set.button("Lone").Caption(), u"x");
    ButtonArray& row = set.buttons("Row");
    // Two elements with bounds 1 and 3: the count is of real buttons, not the span between the
    // bounds, which would give 3.
    EXPECT_EQ(row.Count(), 2u);
    EXPECT_EQ(row.LBound(), 1);
    EXPECT_EQ(row.UBound(), 3);
    EXPECT_EQ(row(1).Caption(), u"a");
    EXPECT_EQ(row(3).Caption(), u"c");

    const std::vector<MenuItem*>& entries = set.menu("mnu").Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Compares addresses: the menu's list and the lookup by name must lead to the same object, not
    // to equal copies.
    EXPECT_EQ(entries[0], &set.menuItem("first"));
    EXPECT_TRUE(entries[1]->IsSeparator());
    EXPECT_EQ(entries[2]->Caption(), u"二");
}

// A name must match in kind as well: "Pane" exists but is a browser, and "mnu" is a menu rather
// than one of its entries.
TEST(ControlSet, AnUnknownNameOrAnotherKindIsNoControl) {
    NotingFactory factory;
    ControlSet set;
    set.Build(SmallDesign(), factory);
    EXPECT_THROW(set.textBox("Text9"), std::out_of_range);
    EXPECT_THROW(set.textBox("Pane"), std::out_of_range);
    EXPECT_THROW(set.button("Row"), std::out_of_range);  // an array, not a single button
    EXPECT_THROW(set.buttons("Lone"), std::out_of_range);
    EXPECT_THROW(set.menuItem("mnu"), std::out_of_range);
}

// The pane made first is the one the others open new windows in: it must go last.
TEST(ControlSet, ControlsGoInReverseOrderOfTheirMaking) {
    NotingFactory factory;
    {
        // The inner block ends the set's life before the list is checked.
        ControlSet set;
        set.Build(SmallDesign(), factory);
    }
    EXPECT_EQ(factory.gone, (std::vector<std::string>{"Lone", "Row1", "Row3", "Box", "Pane"}));
}

}  // namespace
}  // namespace tavrin::platform
