/*
 * Describes the main window as plain data, which the Form1 constructor hands to the toolkit to
 * create the real controls. Fixed controls are written out here, while the site buttons and the
 * mode list come from the catalogues. Form1 looks controls and menu items up by the names given
 * here, so a renaming must be made in both places. Several positions are only starting values that
 * the load and resize handlers replace.
 */
#include "Form1/Form1Design.h"

#include <string>
#include <vector>

#include "query/MakerSite.h"
#include "query/ModeCatalogue.h"
#include "query/SiteCatalogue.h"
#include "query/Version.h"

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

// Form_Load selects list index 0, so this must stay the first mode for the designed row and the
// loaded one to agree.
constexpr std::int16_t kStartMode = query::kWordLookup;

// Site buttons are 300 twips high, in 宋体 9 pt; each row shares one designed Top. Only the row of
// the mode the list starts in is visible.
void AddRow(FormDesign& form, const query::ModeEntry& mode) {
    for (const query::SiteEntry& site : query::SiteCatalogue()) {
        if (site.mode != mode.mode) continue;
        // Buttons sharing a name form one control array, told apart by index. The click handler
        // passes that index on to find the site, so it must stay the catalogue's own.
        form.controls.push_back(ControlDesign{.name = std::string(mode.row),
                                              .index = site.index,
                                              .kind = ControlKind::CommandButton,
                                              .rect = {site.left, mode.rowTop, site.width, 300},
                                              .caption = std::u16string(site.caption),
                                              .backColor = site.backColor,
                                              .font = kSong9,
                                              .visible = mode.mode == kStartMode,
                                              .tabIndex = site.tabIndex});
    }
}

std::u16string Caption() {
    std::u16string caption = u"绿色版 Tavrin  V";
    // Appending by iterator copies element by element without decoding, so narrow text here must
    // be plain ASCII.
    caption.append(query::kVersion.begin(), query::kVersion.end());
    caption += u"  作者：Tavrin 开发组  QQ：";
    caption.append(query::ContactAccount.begin(), query::ContactAccount.end());
    return caption;
}

std::vector<std::u16string> ModeNames() {
    std::vector<std::u16string> names;
    // The list position is later used directly as the mode number, so the catalogue must be in
    // mode order: position 3 must hold mode 3.
    for (const query::ModeEntry& mode : query::ModeCatalogue()) names.emplace_back(mode.name);
    return names;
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
        .name = "Text1",
        .kind = ControlKind::TextBox,
        .rect = {0, 0, 7485, 360},
        .caption = u"请输入要查询的内容",
        .font = kSong12,
        .visible = true,
        .tabIndex = 0,
        .accessibleName = u"查询内容",
        .accessibleDescription =
            u"输入要查询的单词、短语或网址，然后按回车键、按 F1 至 F12 或点击网站按钮"});
    form.controls.push_back(
        ControlDesign{.name = "Combo1",
                      .kind = ControlKind::ComboBox,
                      .rect = {8040, 0, 3735, 360},
                      .caption = std::u16string(query::FindMode(kStartMode)->name),
                      .font = kSong12,
                      .visible = true,
                      .tabIndex = 16,
                      .list = ModeNames(),
                      .accessibleDescription = u"查询模式"});
    // Sits in the gap between the box, which ends at 7485, and the list, which starts at 8040. It
    // stays hidden until a mode whose Enter opens the typed address is picked.
    form.controls.push_back(ControlDesign{.name = "Command0",
                                          .kind = ControlKind::CommandButton,
                                          .rect = {7560, 0, 375, 375},
                                          .caption = u"→",
                                          .font = kHuawenKai105Bold,
                                          .visible = false,
                                          .tabIndex = 17});
    // The box ends at 360 and this pane starts at 795, leaving 435 twips for the 300-high button
    // row. Resizing keeps this top and changes only width and height.
    form.controls.push_back(ControlDesign{.name = "WebBrowser1",
                                          .kind = ControlKind::WebBrowser,
                                          .rect = {0, 795, 11775, 7215},
                                          .visible = true,
                                          .tabIndex = 13,
                                          .accessibleName = u"查询结果网页"});
    // Designed beyond the 11910-wide client area, like the contact button below. The resize pass
    // brings both to the main pane's lower right corner: a pane 11930 wide puts their left at
    // 11930 - 1215 = 10715.
    form.controls.push_back(ControlDesign{.name = "WebBrowser2",
                                          .kind = ControlKind::WebBrowser,
                                          .rect = {13560, 5640, 2655, 2175},
                                          .visible = true,
                                          .tabIndex = 51});
    form.controls.push_back(ControlDesign{.name = "WebBrowser4",
                                          .kind = ControlKind::WebBrowser,
                                          .rect = {5880, 5160, 30, 30},
                                          .visible = true,
                                          .tabIndex = 15});

    // The contact button: element 0 of the dictionary row.
    form.controls.push_back(ControlDesign{.name = "Command1",
                                          .index = 0,
                                          .kind = ControlKind::CommandButton,
                                          .rect = {13320, 8040, 1215, 375},
                                          .caption = u"与我联系",
                                          .backColor = 0x00FF00,
                                          .font = kSong105,
                                          .visible = true,
                                          .tabIndex = 14});

    for (const query::ModeEntry& mode : query::ModeCatalogue())
        if (!mode.row.empty()) AddRow(form, mode);

    // The zhiding caption offers to cancel staying on top, matching the topmost state Form_Load
    // sets. Code that changes the state must change the caption too, as OpenContactChat does.
    form.menus.push_back(MenuDesign{.name = "mnuTray",
                                    .caption = u"trayMenu",
                                    .visible = false,
                                    .entries = {{"mnuShow", u"显示窗口"},
                                                {"zhiding", u"取消置顶"},
                                                {"connect", u"与我联系"},
                                                {"mnuSwp", u"-"},
                                                {"mnuExit", u"退出"}}});
    return form;
}

}  // namespace

const FormDesign& Form1Design() {
    // Built on the first call and kept until the program ends, so the returned reference outlives
    // the window made from it.
    static const FormDesign design = MakeForm1();
    return design;
}

}  // namespace tavrin::form1
