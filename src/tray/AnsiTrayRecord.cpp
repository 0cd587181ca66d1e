/*
 * Builds a narrow-character tray notification record from a wide one. Identifiers, flags and the
 * timeout are copied across, while the tip, info and title texts pass through iconv into CP936,
 * each cut to fit its fixed-size field.
 */
#include "tray/AnsiTrayRecord.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace tavrin {

using namespace platform;

// Returns the bytes written, without the terminator. Zero-filling first keeps a nonempty field
// terminated wherever conversion stops, and leaves it empty if iconv_open fails.
std::size_t ToAnsiField(std::u16string_view text, char* field, std::size_t fieldSize) {
    std::memset(field, 0, fieldSize);
    if (fieldSize == 0) return 0;
    iconv_t cd = iconv_open("CP936", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    // UTF-16LE bytes of the text, whatever the host's byte order.
    std::string in;
    in.reserve(text.size() * 2);
    for (char16_t u : text) {
        in += static_cast<char>(u & 0xFF);
        in += static_cast<char>(u >> 8);
    }
    char* inp = in.data();
    std::size_t inLeft = in.size();
    char* out = field;
    std::size_t outLeft = fieldSize - 1;  // room for the terminating zero
    // On failure iconv leaves inp and out just past what it converted, so the next pass resumes
    // after the replaced character.
    while (inLeft > 0) {
        if (iconv(cd, &inp, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
        // No room for the next whole character: stop there. A character the code page lacks
        // becomes "?".
        if (errno != EILSEQ || outLeft == 0) break;
        *out++ = '?';
        --outLeft;
        // A high surrogate's upper byte is 0xD8 to 0xDB: D83D DE00 is skipped as four bytes for
        // one "?".
        const std::size_t skip =
            inLeft >= 4 && (static_cast<unsigned char>(inp[1]) & 0xFC) == 0xD8 ? 4 : 2;
        inp += skip;
        inLeft -= std::min(skip, inLeft);
    }
    iconv_close(cd);
    return static_cast<std::size_t>(out - field);
}

NOTIFYICONDATAA AnsiTrayRecord(const NOTIFYICONDATAW& data, HICON hIcon) {
    NOTIFYICONDATAA record{};
    record.cbSize = sizeof(NOTIFYICONDATAA);
    record.hWnd = static_cast<std::uint32_t>(data.hWnd);
    record.uID = data.uID;
    record.uFlags = data.uFlags;
    record.uCallbackMessage = data.uCallbackMessage;
    // Taken from the caller; data.hIcon is not read.
    record.hIcon = hIcon;
    ToAnsiField(data.szTip, record.szTip, sizeof record.szTip);
    // A zero mask selects no state bits, so data's state is not carried over.
    record.dwState = 0;
    record.dwStateMask = 0;
    ToAnsiField(data.szInfo, record.szInfo, sizeof record.szInfo);
    record.uTimeout = data.uTimeout;
    ToAnsiField(data.szInfoTitle, record.szInfoTitle, sizeof record.szInfoTitle);
    record.dwInfoFlags = data.dwInfoFlags;
    return record;
}

}  // namespace tavrin
