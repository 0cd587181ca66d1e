#include "query/ModeCatalogue.h"

#include <algorithm>
#include <array>
#include <string>

namespace tavrin::query {
namespace {

using enum EnterAction;

// Each prompt names the mode's Enter default. Search and literature Enter navigate to their
// first site themselves rather than through the row's button.
// Laid out by hand: one record for each mode.
// clang-format off
constexpr std::array kModes{
    ModeEntry{kWordLookup, u"单词查询", "Command1", 430,
              u"请输入您要查询的内容，默认使用 ‘译典通’", OpenSite, 5},
    ModeEntry{kOnlineTranslation, u"在线翻译", "Command2", 8880,
              u"请点击以下按钮选择在线翻译方式，默认使用 ‘词霸’", OpenSite, 1},
    ModeEntry{kWebBrowsing, u"网页浏览", "", 0, u"请输入您要访问的网址", NavigateText, 0},
    ModeEntry{kSearchEngines, u"搜索引擎", "Command3", 9360,
              u"请输入您要搜索的内容，默认使用 ‘百度’", NavigateSite, 1},
    ModeEntry{kLiteratureSearch, u"文献检索", "Command4", 9840,
              u"请输入您要搜索的内容，默认使用 ‘文库’", NavigateSite, 1},
};
// clang-format on

}  // namespace

std::span<const ModeEntry> ModeCatalogue() { return kModes; }

const ModeEntry* FindMode(std::int16_t mode) {
    auto it = std::find_if(kModes.begin(), kModes.end(),
                           [&](const ModeEntry& m) { return m.mode == mode; });
    return it == kModes.end() ? nullptr : &*it;
}

SiteLookup EnterAddress(std::int16_t mode, std::u16string_view rawText,
                        std::string_view encodedText) {
    const ModeEntry* entry = FindMode(mode);
    if (entry == nullptr) return {};
    if (entry->enter == NavigateText) return {SiteLookup::Kind::Address, std::u16string(rawText)};
    return SiteAddress(mode, entry->enterSite, rawText, encodedText);
}

}  // namespace tavrin::query
