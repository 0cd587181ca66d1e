#pragma once
// The notification-area record that start-up fills and shutdown removes.
#include <string_view>

#include "platform/Win32.h"

namespace tavrin {

inline constexpr std::u16string_view kTrayTip = u"欢迎使用Tavrin";
inline constexpr std::u16string_view kBalloonTitle = u"欢迎使用Tavrin";
inline constexpr std::u16string_view kBalloonText = u"单击本图标将显示/隐藏主程序";

// Converts to code page 936 (GBK) into a byte field, always zero-terminated; a text too long
// for the field is cut at a whole character. Returns the number of bytes written before the 0.
std::size_t ToAnsiField(std::u16string_view text, char* field, std::size_t fieldSize);

// The 488-byte record: icon 1 of the window, callback message 2025, tip and greeting balloon.
platform::NOTIFYICONDATAA MakeTrayIconData(platform::HWND hWnd, platform::HICON hIcon);

}  // namespace tavrin
