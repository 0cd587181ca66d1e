// The window's design as the catalogue lays it out: caption, mode list and the site buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Form1/Form1Design.h"

namespace tavrin::testing {
namespace {

using platform::ControlDesign;

// Name and index must both match, so a control outside an array is found only with kNotAnArray.
// The pointer leads into the design's own list and is good only while that list lives; null means
// no such control.
const ControlDesign* Find(const std::string& name, std::int16_t index) {
    for (const ControlDesign& c : form1::Form1Design().controls)
        if (c.name == name && c.index == index) return &c;
    return nullptr;
}

TEST(Design, CaptionCarriesTheVersionAndTheContactAccount) {
    EXPECT_EQ(form1::Form1Design().caption,
              u"绿色版 Tavrin  V1.2.52  作者：Tavrin 开发组  QQ：2513602861");
}

// The caption is the first list entry, so the box shows word lookup before the user picks
// anything. The order of the list is checked too, since tests pick a mode by its position.
TEST(Design, ModeListStartsAtWordLookup) {
    const ControlDesign* combo = Find("Combo1", platform::kNotAnArray);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->caption, u"单词查询");
    EXPECT_EQ(combo->list, (std::vector<std::u16string>{u"单词查询", u"在线翻译", u"网页浏览",
                                                        u"搜索引擎", u"文献检索"}));
}

// The expected design of one button; row and index together are the key for the lookup.
struct ButtonCase {
    const char* row;
    std::int16_t index;
    const char16_t* caption;
    std::uint32_t backColor;
    float left, top, width, height;
    bool visible;
    int tabIndex;
};

class SiteButtonDesign : public ::testing::TestWithParam<ButtonCase> {};

// The null check is an ASSERT because the lines after it dereference the pointer. Positions are
// compared exactly, which is sound for these whole numbers because float holds them without
// rounding.
TEST_P(SiteButtonDesign, HasItsCaptionColourPlaceAndTabIndex) {
    const ButtonCase& c = GetParam();
    const ControlDesign* b = Find(c.row, c.index);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, platform::ControlKind::CommandButton);
    EXPECT_EQ(b->caption, c.caption);
    EXPECT_EQ(b->backColor, c.backColor);
    EXPECT_EQ(b->rect.left, c.left);
    EXPECT_EQ(b->rect.top, c.top);
    EXPECT_EQ(b->rect.width, c.width);
    EXPECT_EQ(b->rect.height, c.height);
    EXPECT_EQ(b->visible, c.visible);
    EXPECT_EQ(b->tabIndex, c.tabIndex);
}

// Samples from the four rows: those of Command1 are visible, those of the other rows start hidden.
// Tab indexes need not follow button indexes: Command3 has 32 at index 3 but 27 at index 13.
INSTANTIATE_TEST_SUITE_P(
    Rows, SiteButtonDesign,
    ::testing::Values(
        ButtonCase{"Command1", 0, u"与我联系", 0x00FF00, 13320, 8040, 1215, 375, true, 14},
        ButtonCase{"Command1", 5, u"译典通F5", 0x80FF80, 3840, 430, 915, 300, true, 5},
        ButtonCase{"Command1", 12, u"CNKI*F12", 0xFFFF80, 10680, 430, 915, 300, true, 12},
        ButtonCase{"Command2", 8, u"联通华建 F8", 0xC0FFFF, 6960, 8880, 1155, 300, false, 25},
        ButtonCase{"Command3", 3, u"必应 F3", 0xFFC0FF, 1680, 9360, 900, 300, false, 32},
        ButtonCase{"Command3", 13, u"狗狗", 0xFFC0FF, 10080, 9360, 900, 300, false, 27},
        ButtonCase{"Command4", 10, u"国家科技图书文献中心 F10", 0x80FF80, 7800, 9840, 2340, 300,
                   false, 48},
        ButtonCase{"Command4", 11, u"齐大图书馆 F11", 0xFFFFC0, 10080, 9840, 1500, 300, false, 49}),
    [](const auto& info) {
        // Row and index give a unique name such as Command1_12, made only of characters that the
        // test framework accepts.
        return std::string(info.param.row) + "_" + std::to_string(info.param.index);
    });

// Indexes are collected in design order and not sorted, so a swapped, missing or doubled button
// makes the lists differ. Command1 alone starts at 0; the other rows start at 1.
TEST(Design, EachRowHoldsItsSitesInIndexOrder) {
    std::map<std::string, std::vector<int>> rows;
    for (const ControlDesign& c : form1::Form1Design().controls)
        if (c.kind == platform::ControlKind::CommandButton && c.index != platform::kNotAnArray)
            rows[c.name].push_back(c.index);
    const std::map<std::string, std::vector<int>> expected{
        {"Command1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Command2", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Command3", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"Command4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace tavrin::testing
