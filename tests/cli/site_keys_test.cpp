// Which keys a request may name in each mode: exactly those whose button carries the key's
// label, and Enter everywhere.
#include <gtest/gtest.h>

#include <vector>

#include "cli/SiteKeys.h"

namespace tavrin::cli {
namespace {

std::vector<int> KeysOf(int mode) {
    std::vector<int> keys;
    for (int key = -1; key <= 13; ++key)
        if (KeyOpensSite(mode, key)) keys.push_back(key);
    return keys;
}

TEST(SiteKeys, KeysThatOpenASitePerMode) {
    const std::vector<int> upToF12{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(KeysOf(0), upToF12);
    EXPECT_EQ(KeysOf(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(KeysOf(2), (std::vector<int>{0}));
    EXPECT_EQ(KeysOf(3), upToF12);  // 狗狗 (13) has no key
    EXPECT_EQ(KeysOf(4), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(KeysOf(-1), std::vector<int>{});
    EXPECT_EQ(KeysOf(5), std::vector<int>{});
}

TEST(SiteKeys, ModesByNumberOrName) {
    const std::vector<std::pair<QString, std::optional<int>>> cases{
        {"0", 0},
        {"4", 4},
        {" 3 ", 3},
        {"单词查询", 0},
        {"在线翻译", 1},
        {"网页浏览", 2},
        {"搜索引擎", 3},
        {"文献检索", 4},
        {"5", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"搜索", std::nullopt},
    };
    for (const auto& [name, mode] : cases) EXPECT_EQ(ModeByName(name), mode) << name.toStdString();
}

}  // namespace
}  // namespace tavrin::cli
