#pragma once
// The virtual-key codes and the Shift mask that key handlers receive, as Windows numbers them.
// Every toolkit maps its keys to these, and the window logic reads them.
#include <cstdint>

namespace tavrin::platform {

inline constexpr std::int16_t VK_BACK = 8;
inline constexpr std::int16_t VK_RETURN = 13;  // also the character code Enter types
inline constexpr std::int16_t VK_SPACE = 32;
inline constexpr std::int16_t VK_END = 35;
inline constexpr std::int16_t VK_HOME = 36;
inline constexpr std::int16_t VK_LEFT = 37;
inline constexpr std::int16_t VK_RIGHT = 39;
inline constexpr std::int16_t VK_DELETE = 46;
inline constexpr std::int16_t VK_F1 = 112;  // F2 to F24 follow in order
inline constexpr std::int16_t VK_F12 = 123;
inline constexpr std::int16_t VK_PACKET = 231;  // a character without a key of its own

inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

}  // namespace tavrin::platform
