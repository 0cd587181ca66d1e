// The tray icon start-up hands to the notification area, and the same icon in the 488-byte
// NOTIFYICONDATAA record of an ANSI desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HeadlessWindow.h"
#include "tray/AnsiTrayRecord.h"

namespace tavrin::testing {
namespace {

using platform::NOTIFYICONDATAA;
using platform::NOTIFYICONDATAW;

// "欢迎使用Tavrin" in code page 936.
const std::string kWelcomeGbk = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Tavrin";
// "单击本图标将显示/隐藏主程序" in code page 936.
const std::string kBalloonGbk =
    "\xB5\xA5\xBB\xF7\xB1\xBE\xCD\xBC\xB1\xEA\xBD\xAB\xCF\xD4\xCA\xBE/"
    "\xD2\xFE\xB2\xD8\xD6\xF7\xB3\xCC\xD0\xF2";

std::uint32_t Dword(const unsigned char* bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// A text field holds exactly the expected bytes, then zeros to its end.
void ExpectField(const unsigned char* bytes, std::size_t offset, std::size_t size,
                 const std::string& text) {
    ASSERT_LT(text.size(), size);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + offset), text.size()), text);
    for (std::size_t i = text.size(); i < size; ++i)
        ASSERT_EQ(bytes[offset + i], 0) << "offset " << offset + i;
}

TEST(TrayIconRecord, StartUpAddsIconOneWithItsTextsInUtf16) {
    HeadlessWindow w;
    const auto& calls = w.toolkit.headlessShell32().calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, platform::NIM_ADD);
    const NOTIFYICONDATAW& data = calls[0].second;
    EXPECT_EQ(data.hWnd, w.form1.Me.hWnd());
    EXPECT_EQ(data.uID, 1u);
    EXPECT_EQ(data.uFlags, 0x17u);  // NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO
    EXPECT_EQ(data.uCallbackMessage, 2025u);
    EXPECT_EQ(data.szTip, u"欢迎使用Tavrin");
    EXPECT_EQ(data.szInfo, u"单击本图标将显示/隐藏主程序");
    EXPECT_EQ(data.uTimeout, 100u);
    EXPECT_EQ(data.szInfoTitle, u"欢迎使用Tavrin");
    EXPECT_EQ(data.dwInfoFlags, 1u);  // NIIF_INFO
}

TEST(TrayIconRecord, InTheAnsiLayoutHasTheOffsetsAndBytesOfTheGreeting) {
    HeadlessWindow w;
    const auto& calls = w.toolkit.headlessShell32().calls;
    ASSERT_EQ(calls.size(), 1u);
    unsigned char bytes[488];
    static_assert(sizeof(NOTIFYICONDATAA) == sizeof bytes);
    const NOTIFYICONDATAA record = AnsiTrayRecord(calls[0].second, 0x00020001);
    std::memcpy(bytes, &record, sizeof bytes);

    EXPECT_EQ(Dword(bytes, 0), 488u);                                           // cbSize
    EXPECT_EQ(Dword(bytes, 4), static_cast<std::uint32_t>(w.form1.Me.hWnd()));  // hWnd
    EXPECT_EQ(Dword(bytes, 8), 1u);                                             // uID
    EXPECT_EQ(Dword(bytes, 12), 0x17u);         // NIF_MESSAGE|ICON|TIP|INFO
    EXPECT_EQ(Dword(bytes, 16), 2025u);         // uCallbackMessage
    EXPECT_EQ(Dword(bytes, 20), 0x00020001u);   // hIcon
    ExpectField(bytes, 24, 128, kWelcomeGbk);   // szTip
    EXPECT_EQ(Dword(bytes, 152), 0u);           // dwState
    EXPECT_EQ(Dword(bytes, 156), 0u);           // dwStateMask
    ExpectField(bytes, 160, 256, kBalloonGbk);  // szInfo
    EXPECT_EQ(Dword(bytes, 416), 100u);         // uTimeout
    ExpectField(bytes, 420, 64, kWelcomeGbk);   // szInfoTitle
    EXPECT_EQ(Dword(bytes, 484), 1u);           // NIIF_INFO
}

TEST(AnsiField, CutsAtAWholeCharacterAndAlwaysTerminates) {
    char field[8];
    // Three bytes of room for two-byte characters: one fits, the second would be cut in half.
    EXPECT_EQ(tavrin::ToAnsiField(u"欢迎使用", field, 4), 2u);
    EXPECT_EQ(std::string(field, 2), "\xBB\xB6");
    EXPECT_EQ(field[2], 0);
    EXPECT_EQ(field[3], 0);
    EXPECT_EQ(tavrin::ToAnsiField(u"abcdefghij", field, sizeof field), 7u);
    EXPECT_EQ(std::string(field), "abcdefg");
    EXPECT_EQ(tavrin::ToAnsiField(u"", field, sizeof field), 0u);
    EXPECT_EQ(field[0], 0);
}

TEST(AnsiField, ACharacterTheCodePageLacksBecomesAQuestionMark) {
    char field[16];
    EXPECT_EQ(tavrin::ToAnsiField(u"a\U0001F600b", field, sizeof field), 3u);
    EXPECT_EQ(std::string(field), "a?b");
}

}  // namespace
}  // namespace tavrin::testing
