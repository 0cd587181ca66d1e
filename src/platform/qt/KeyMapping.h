#pragma once
// What a Qt key event means to the key handlers: the Windows virtual-key code and Shift mask of
// KeyDown, and the character code units of KeyPress.
#include <QString>
#include <Qt>
#include <cstdint>

#include "platform/KeyCodes.h"

namespace tavrin::platform::qt {

// A character that no key of its own stands for (typed through a layout without Latin keys).
using platform::VK_PACKET;

// The key's virtual-key code: the code of the key itself, whatever Shift, Ctrl or Alt add
// (Shift+1 is '1', Shift+F3 is F3). Keypad keys get the keypad codes. 0 for a key Windows
// has no code for.
std::int16_t VirtualKeyCode(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// 1 Shift, 2 Ctrl, 4 Alt, combined.
std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers);

// The code units KeyPress receives for the key, one KeyPress each; empty for a key that types
// nothing. Both Enter keys give 13 and Backspace 8, whatever text the platform attached.
QString KeyCharacters(int key, const QString& text);

}  // namespace tavrin::platform::qt
