#pragma once
// The tray icon in the 488-byte NOTIFYICONDATAA record that an ANSI desktop's Shell_NotifyIconA
// takes, texts in code page 936 (GBK).
#include <cstddef>
#include <string_view>

#include "platform/Shell32.h"
#include "platform/Win32.h"

namespace tavrin {

// Converts to code page 936 (GBK) into a byte field, always zero-terminated; a text too long
// for the field is cut at a whole character. Returns the number of bytes written before the 0.
std::size_t ToAnsiField(std::u16string_view text, char* field, std::size_t fieldSize);

// The record for `data`, showing the icon behind the handle hIcon.
platform::NOTIFYICONDATAA AnsiTrayRecord(const platform::NOTIFYICONDATAW& data,
                                         platform::HICON hIcon);

}  // namespace tavrin
