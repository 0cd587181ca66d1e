#pragma once
// The frame round the control that has the keyboard focus (buttons, the input box, the mode
// list), as a style sheet border. Black stands out at least 5.3:1 against the window's grey
// (#808080) and more against every button face (#80FF80, #FFFF80, #FFC0C0, #C0FFFF, #FFC0FF,
// #FFFFC0, #00FF00) and the white of the boxes; a contrast of 3:1 is the least a focus
// indicator needs.
namespace tavrin::platform::qt {

inline constexpr char kFocusFrame[] = "2px solid #000000";

}  // namespace tavrin::platform::qt
