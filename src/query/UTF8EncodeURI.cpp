#include "query/UTF8EncodeURI.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tavrin::query {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// "%XY" for every byte, padded to four so that one 32-bit store writes a whole escape.
constexpr std::array<std::array<char, 4>, 256> MakeEscapes() {
    std::array<std::array<char, 4>, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = {'%', kHex[b >> 4], kHex[b & 0xF], '\0'};
    return table;
}
constexpr auto kEscapes = MakeEscapes();

// The last two escapes of a three-byte character, "%XY%XY", by the character's low 12 bits,
// padded to eight so that one 64-bit store writes both. Chinese text is nearly all three-byte
// characters, so this halves the stores of the common case. 32 KiB.
constexpr std::array<std::array<char, 8>, 4096> MakeTails() {
    std::array<std::array<char, 8>, 4096> table{};
    for (int v = 0; v < 4096; ++v) {
        for (int k = 0; k < 3; ++k) {
            table[v][k] = kEscapes[0x80 | (v >> 6)][k];
            table[v][3 + k] = kEscapes[0x80 | (v & 0x3F)][k];
        }
    }
    return table;
}
constexpr auto kTails = MakeTails();

// The widest store runs this far past the last byte it means to write.
constexpr std::size_t kSlack = 2;

bool IsSurrogate(std::uint32_t u) { return (u & 0xF800) == 0xD800; }
bool IsHighSurrogate(std::uint32_t u) { return (u & 0xFC00) == 0xD800; }
bool IsLowSurrogate(std::uint32_t u) { return (u & 0xFC00) == 0xDC00; }

char* PutEscape(char* out, std::uint32_t byte) {
    std::memcpy(out, kEscapes[byte].data(), 4);
    return out + 3;
}

char* PutThreeBytes(char* out, std::uint32_t u) {
    std::memcpy(out, kEscapes[0xE0 | (u >> 12)].data(), 4);
    std::memcpy(out + 3, kTails[u & 0xFFF].data(), 8);
    return out + 9;
}

char* PutFourBytes(char* out, std::uint32_t cp) {
    out = PutEscape(out, 0xF0 | (cp >> 18));
    out = PutEscape(out, 0x80 | ((cp >> 12) & 0x3F));
    std::memcpy(out, kTails[cp & 0xFFF].data(), 8);
    return out + 6;
}

// Output bytes for the input, counting every surrogate as the nine of U+FFFD: a pair then
// takes 12 of the 18 counted for it, so this is exact for text without pairs and a little
// over otherwise. Branch-free, and summed in 32 bits per block (2^24 units stay below 2^32)
// so that the compiler can vectorise it without widening every lane to 64 bits.
std::size_t OutputBound(std::u16string_view s) {
    constexpr std::size_t kBlock = std::size_t{1} << 24;
    std::size_t bound = 0;
    for (std::size_t begin = 0; begin < s.size(); begin += kBlock) {
        const std::size_t end = std::min(s.size(), begin + kBlock);
        std::uint32_t block = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t u = s[i];
            block += 1 + 5 * (u >= 0x80) + 3 * (u >= 0x800);
        }
        bound += block;
    }
    return bound;
}

}  // namespace

std::string UTF8EncodeURI(std::u16string_view szInput) {
    if (szInput.empty()) return {};

    std::string result(OutputBound(szInput) + kSlack, '\0');
    char* out = result.data();
    const char16_t* p = szInput.data();
    const char16_t* const end = p + szInput.size();
    while (p < end) {
        const std::uint32_t u = *p++;
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            out = PutEscape(out, 0xC0 | (u >> 6));
            out = PutEscape(out, 0x80 | (u & 0x3F));
        } else if (!IsSurrogate(u)) {
            out = PutThreeBytes(out, u);
        } else if (IsHighSurrogate(u) && p < end && IsLowSurrogate(*p)) {
            out = PutFourBytes(out, 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00));
        } else {
            out = PutThreeBytes(out, 0xFFFD);  // a lone surrogate
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

}  // namespace tavrin::query
