#include "query/UTF8EncodeURI.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tavrin::query {
namespace {

// "%XY" for every byte, padded to four so that one 32-bit store writes a whole escape.
constexpr std::array<std::array<char, 4>, 256> MakeEscapes() {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::array<std::array<char, 4>, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = {'%', kHex[b >> 4], kHex[b & 0xF], '\0'};
    return table;
}
constexpr auto kEscapes = MakeEscapes();

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes the escape of one byte. The store is four bytes wide; the caller keeps a byte of slack
// after the end of the output for the last one.
inline char* PutEscape(char* out, std::uint32_t byte) {
    std::memcpy(out, kEscapes[byte].data(), 4);
    return out + 3;
}

// Output length of the escapes for the code unit at `i`, and how many units it consumes.
inline std::size_t EncodedSize(std::u16string_view s, std::size_t& i) {
    const char16_t u = s[i];
    if (u < 0x80) return 1;
    if (u < 0x800) return 6;
    if (IsHighSurrogate(u) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
        ++i;
        return 12;
    }
    return 9;  // other BMP characters, and a lone surrogate as U+FFFD
}

}  // namespace

std::string UTF8EncodeURI(std::u16string_view szInput) {
    if (szInput.empty()) return {};

    std::size_t size = 0;
    for (std::size_t i = 0; i < szInput.size(); ++i) size += EncodedSize(szInput, i);

    std::string result;
    result.resize(size + 1);  // one byte of slack for the last four-byte store
    char* out = result.data();
    const char16_t* p = szInput.data();
    const char16_t* end = p + szInput.size();
    while (p < end) {
        std::uint32_t u = *p++;
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            out = PutEscape(out, 0xC0 | (u >> 6));
            out = PutEscape(out, 0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            if (IsHighSurrogate(static_cast<char16_t>(u)) && p < end && IsLowSurrogate(*p)) {
                std::uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00);
                out = PutEscape(out, 0xF0 | (cp >> 18));
                out = PutEscape(out, 0x80 | ((cp >> 12) & 0x3F));
                out = PutEscape(out, 0x80 | ((cp >> 6) & 0x3F));
                out = PutEscape(out, 0x80 | (cp & 0x3F));
            } else {
                out = PutEscape(out, 0xEF);
                out = PutEscape(out, 0xBF);
                out = PutEscape(out, 0xBD);
            }
        } else {
            out = PutEscape(out, 0xE0 | (u >> 12));
            out = PutEscape(out, 0x80 | ((u >> 6) & 0x3F));
            out = PutEscape(out, 0x80 | (u & 0x3F));
        }
    }
    result.resize(size);
    return result;
}

}  // namespace tavrin::query
