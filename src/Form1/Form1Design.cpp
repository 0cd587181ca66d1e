#include "Form1/Form1Design.h"

#include <string>

#include "query/MakerSite.h"

namespace tavrin::form1 {
namespace {

using platform::ControlDesign;
using platform::ControlKind;
using platform::FontDesign;
using platform::FormDesign;
using platform::MenuDesign;

const FontDesign kSong12{u"宋体", 12, false};
const FontDesign kSong9{u"宋体", 9, false};
const FontDesign kSong105{u"宋体", 10.5f, false};
const FontDesign kHuawenKai105Bold{u"华文楷体", 10.5f, true};
const FontDesign kKaiGB105Bold{u"楷体_GB2312", 10.5f, true};

struct SiteButton {
    std::int16_t index;
    const char16_t* caption;
    float left, width;
    std::uint32_t backColor;
    int tabIndex;
};

// Site buttons are 300 twips high, in 宋体 9 pt; each row shares one designed Top.
void AddRow(FormDesign& form, const char* name, float top, bool visible,
            std::initializer_list<SiteButton> buttons) {
    for (const SiteButton& b : buttons) {
        form.controls.push_back(ControlDesign{
            .name = name, .index = b.index, .kind = ControlKind::CommandButton,
            .rect = {b.left, top, b.width, 300}, .caption = b.caption, .backColor = b.backColor,
            .font = kSong9, .visible = visible, .tabIndex = b.tabIndex});
    }
}

std::u16string Caption() {
    std::u16string caption = u"绿色版 Tavrin  V1.2.52  作者：Tavrin 开发组  QQ：";
    caption.append(query::ContactAccount.begin(), query::ContactAccount.end());
    return caption;
}

FormDesign MakeForm1() {
    FormDesign form;
    form.name = "Form1";
    form.caption = Caption();
    form.clientWidth = 11910;
    form.clientHeight = 8085;
    form.backColor = 0x808080;
    form.font = kKaiGB105Bold;

    form.controls.push_back(ControlDesign{
        .name = "Text1", .kind = ControlKind::TextBox, .rect = {0, 0, 7485, 360},
        .caption = u"请输入要查询的内容", .font = kSong12, .visible = true, .tabIndex = 0});
    form.controls.push_back(ControlDesign{
        .name = "Combo1", .kind = ControlKind::ComboBox, .rect = {8040, 0, 3735, 360},
        .caption = u"单词查询", .font = kSong12, .visible = true, .tabIndex = 16,
        .list = {u"单词查询", u"在线翻译", u"网页浏览", u"搜索引擎", u"文献检索"}});
    form.controls.push_back(ControlDesign{
        .name = "Command0", .kind = ControlKind::CommandButton, .rect = {7560, 0, 375, 375},
        .caption = u"→", .font = kHuawenKai105Bold, .visible = false, .tabIndex = 17});
    form.controls.push_back(ControlDesign{
        .name = "WebBrowser1", .kind = ControlKind::WebBrowser, .rect = {0, 795, 11775, 7215},
        .visible = true, .tabIndex = 13});
    form.controls.push_back(ControlDesign{
        .name = "WebBrowser2", .kind = ControlKind::WebBrowser, .rect = {13560, 5640, 2655, 2175},
        .visible = true, .tabIndex = 51});
    form.controls.push_back(ControlDesign{
        .name = "WebBrowser4", .kind = ControlKind::WebBrowser, .rect = {5880, 5160, 30, 30},
        .visible = true, .tabIndex = 15});

    // The contact button: element 0 of the dictionary row.
    form.controls.push_back(ControlDesign{
        .name = "Command1", .index = 0, .kind = ControlKind::CommandButton,
        .rect = {13320, 8040, 1215, 375}, .caption = u"与我联系", .backColor = 0x00FF00,
        .font = kSong105, .visible = true, .tabIndex = 14});

    AddRow(form, "Command1", 430, true, {
        {1, u"百度 F1", 0, 800, 0x80FF80, 1},
        {2, u"谷歌 F2", 960, 800, 0xFFFF80, 2},
        {3, u"有道 F3", 1920, 800, 0x80FF80, 3},
        {4, u"金山 F4", 2880, 800, 0xFFFF80, 4},
        {5, u"译典通F5", 3840, 915, 0x80FF80, 5},
        {6, u"海词 F6", 4920, 800, 0xFFFF80, 6},
        {7, u"沪江 F7", 5880, 800, 0x80FF80, 7},
        {8, u"金桥 F8", 6840, 800, 0xFFFF80, 8},
        {9, u"词博 F9", 7800, 800, 0x80FF80, 9},
        {10, u"剑桥F10", 8760, 800, 0xFFFF80, 10},
        {11, u"句库F11", 9720, 800, 0x80FF80, 11},
        {12, u"CNKI*F12", 10680, 915, 0xFFFF80, 12},
    });
    AddRow(form, "Command2", 8880, false, {
        {1, u"爱词霸 F1", 0, 1035, 0xFFC0C0, 18},
        {2, u"有道 F2", 1200, 795, 0xC0FFFF, 19},
        {3, u"海词 F3", 2160, 800, 0xFFC0C0, 20},
        {4, u"雅虎 F4", 3120, 795, 0xC0FFFF, 21},
        {5, u"谷歌 F5", 4080, 795, 0xFFC0C0, 22},
        {6, u"必应 F6", 5040, 800, 0xC0FFFF, 23},
        {7, u"金桥 F7", 6000, 800, 0xFFC0C0, 24},
        {8, u"联通华建 F8", 6960, 1155, 0xC0FFFF, 25},
        {9, u"大耳朵 F9", 8280, 1035, 0xFFC0C0, 26},
    });
    // 900 wide on an 840 pitch: each button overlaps its right neighbour by 60.
    AddRow(form, "Command3", 9360, false, {
        {1, u"百度 F1", 0, 900, 0xFFC0FF, 28},
        {2, u"谷歌 F2", 840, 900, 0x80FF80, 29},
        {3, u"必应 F3", 1680, 900, 0xFFC0FF, 32},
        {4, u"雅虎 F4", 2520, 900, 0x80FF80, 30},
        {5, u"搜搜 F5", 3360, 900, 0xFFC0FF, 31},
        {6, u"搜狗 F6", 4200, 900, 0x80FF80, 34},
        {7, u"Ask F7", 5040, 900, 0xFFC0C0, 35},
        {8, u"有道 F8", 5880, 900, 0x80FF80, 33},
        {9, u"新浪 F9", 6720, 900, 0xFFC0FF, 37},
        {10, u"中搜F10", 7560, 900, 0x80FF80, 36},
        {11, u"易搜F11", 8400, 900, 0xFFC0FF, 39},
        {12, u"奇虎F12", 9240, 900, 0x80FF80, 38},
        {13, u"狗狗", 10080, 900, 0xFFC0FF, 27},
    });
    AddRow(form, "Command4", 9840, false, {
        {1, u"文库 F1", 0, 900, 0xFFC0FF, 40},
        {2, u"豆丁 F2", 840, 900, 0x80FF80, 41},
        {3, u"CSDN F3", 1680, 900, 0xFFC0FF, 47},
        {4, u"知网 F4", 2520, 900, 0x80FF80, 42},
        {5, u"谷歌 F5", 3360, 900, 0xFFC0FF, 43},
        {6, u"万方 F6", 4200, 900, 0x80FF80, 44},
        {7, u"维普 F7", 5040, 900, 0xFFC0FF, 45},
        {8, u"超星 F8", 5880, 900, 0x80FF80, 46},
        {9, u"爱迪科森 F9", 6720, 1140, 0xFFC0FF, 50},
        {10, u"国家科技图书文献中心 F10", 7800, 2340, 0x80FF80, 48},
        {11, u"齐大图书馆 F11", 10080, 1500, 0xFFFFC0, 49},
    });

    form.menus.push_back(MenuDesign{
        .name = "mnuTray", .caption = u"trayMenu", .visible = false,
        .entries = {{"mnuShow", u"显示窗口"}, {"zhiding", u"取消置顶"}, {"connect", u"与我联系"},
                    {"mnuSwp", u"-"}, {"mnuExit", u"退出"}}});
    return form;
}

}  // namespace

const FormDesign& Form1Design() {
    static const FormDesign design = MakeForm1();
    return design;
}

}  // namespace tavrin::form1
