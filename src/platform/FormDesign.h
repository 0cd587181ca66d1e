#pragma once
// How a window is designed: its controls with geometry in twips, captions, colours, fonts, tab
// order and initial visibility, and its menus. The window's own tables fill these in; every
// toolkit builds its widgets from them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::platform {

// 1/1440 inch; 15 twips make one pixel at 96 dots per inch.
inline constexpr float kTwipsPerPixel = 15.0f;

struct TwipsRect {
    float left = 0, top = 0, width = 0, height = 0;
};

// A font as the design names it (a Windows face name); toolkits map the face to what they have.
struct FontDesign {
    std::u16string face;
    float points = 0;
    bool bold = false;
};

enum class ControlKind { TextBox, ComboBox, CommandButton, WebBrowser };

inline constexpr std::int16_t kNotAnArray = -1;

struct ControlDesign {
    std::string name;                  // designer name: "Text1", "Command1", ...
    std::int16_t index = kNotAnArray;  // element number within a control array
    ControlKind kind = ControlKind::CommandButton;
    TwipsRect rect;
    std::u16string caption;                  // a button's caption, a box's text, a combo's text
    std::optional<std::uint32_t> backColor;  // 0xRRGGBB
    std::optional<FontDesign> font;
    bool visible = true;
    int tabIndex = 0;
    std::vector<std::u16string> list;  // a combo's entries, in order
    // What assistive tools (screen readers) call the control and say it is for; empty: the
    // toolkit's own (a button's caption).
    std::u16string accessibleName;
    std::u16string accessibleDescription;
};

struct MenuEntryDesign {
    std::string name;
    std::u16string caption;  // "-" makes a separator line
};

struct MenuDesign {
    std::string name;
    std::u16string caption;
    bool visible = false;  // hidden: shown only as a popup
    std::vector<MenuEntryDesign> entries;
};

struct FormDesign {
    std::string name;
    std::u16string caption;
    float clientWidth = 0, clientHeight = 0;  // twips
    std::uint32_t backColor = 0;              // 0xRRGGBB
    FontDesign font;
    std::vector<ControlDesign> controls;
    std::vector<MenuDesign> menus;
};

}  // namespace tavrin::platform
