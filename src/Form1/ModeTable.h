#pragma once
// The five modes of the mode list: the button row each shows and the prompt it writes.
#include <array>
#include <cstdint>
#include <string_view>

namespace tavrin::form1 {

struct ModeEntry {
    std::int16_t mode;
    std::string_view row;  // the button row shown; empty for web browsing
    std::u16string_view prompt;
};

inline constexpr std::array<ModeEntry, 5> kModes{{
    {0, "Command1", u"请输入您要查询的内容，默认使用 ‘译典通’"},
    {1, "Command2", u"请点击以下按钮选择在线翻译方式，默认使用 ‘词霸’"},
    {2, "", u"请输入您要访问的网址"},
    {3, "Command3", u"请输入您要搜索的内容，默认使用 ‘百度’"},
    {4, "Command4", u"请输入您要搜索的内容，默认使用 ‘文库’"},
}};

inline constexpr std::int16_t kWebBrowsingMode = 2;

}  // namespace tavrin::form1
