#include "query/UTF8EncodeURI.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The first two escapes of a three-byte character, "%EX%XY", by the character's top ten bits,
// padded to eight so that one 64-bit store writes both; the third comes from the escape table.
// 8 KiB, and common Chinese text uses under 3 KiB of it, so both tables stay in L1 while the
// output streams past them.
constexpr std::array<std::array<char, 8>, 1024> MakeHeads() {
    std::array<std::array<char, 8>, 1024> table{};
    for (int v = 0; v < 1024; ++v) {
        for (int k = 0; k < 3; ++k) {
            table[v][k] = kEscapes[0xE0 | (v >> 6)][k];
            table[v][3 + k] = kEscapes[0x80 | (v & 0x3F)][k];
        }
    }
    return table;
}
constexpr auto kHeads = MakeHeads();

// The widest store runs this far past the last byte it means to write.
constexpr std::size_t kSlack = 1;

// The result is written through a buffer of this many code units' output on the stack, so that
// the encoding's small stores land in L1 and the string gets one wide copy per chunk into its
// reserved, never zero-filled capacity (C++20 cannot size a string without writing it).
constexpr std::size_t kChunkUnits = 1024;

bool IsSurrogate(std::uint32_t u) { return (u & 0xF800) == 0xD800; }
bool IsHighSurrogate(std::uint32_t u) { return (u & 0xFC00) == 0xD800; }
bool IsLowSurrogate(std::uint32_t u) { return (u & 0xFC00) == 0xDC00; }

char* PutEscape(char* out, std::uint32_t byte) {
    std::memcpy(out, kEscapes[byte].data(), 4);
    return out + 3;
}

char* PutThreeBytes(char* out, std::uint32_t u) {
    std::memcpy(out, kHeads[u >> 6].data(), 8);
    std::memcpy(out + 6, kEscapes[0x80 | (u & 0x3F)].data(), 4);
    return out + 9;
}

char* PutFourBytes(char* out, std::uint32_t cp) {
    out = PutEscape(out, 0xF0 | (cp >> 18));
    out = PutEscape(out, 0x80 | ((cp >> 12) & 0x3F));
    out = PutEscape(out, 0x80 | ((cp >> 6) & 0x3F));
    return PutEscape(out, 0x80 | (cp & 0x3F));
}

// Copies the ASCII run that starts at p, four code units per step while a whole word of them is
// ASCII, and returns where the run's four-unit steps stopped (the caller takes the rest one by
// one). Typed English words and the spaces around them are such runs.
const char16_t* CopyAsciiRun(const char16_t* p, const char16_t* end, char*& out) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kNonAscii = 0xFF80FF80FF80FF80u;
        while (end - p >= 4) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & kNonAscii) break;
            w = (w | (w >> 8)) & 0x0000FFFF0000FFFFu;  // bytes 0, 1, 4, 5: units 0 to 3
            const auto bytes = static_cast<std::uint32_t>(w | (w >> 16));
            std::memcpy(out, &bytes, 4);
            out += 4;
            p += 4;
        }
    }
    return p;
}

// Output bytes for the input, counting every surrogate as the nine of U+FFFD: a pair then
// takes 12 of the 18 counted for it, so this is exact for text without pairs and a little
// over otherwise. Branch-free, and summed in 16 bits per block (4096 units of at most nine
// bytes stay below 2^16) so that the compiler vectorises it eight units to a register.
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

char* Encode(std::u16string_view input, char* out) {
    const char16_t* p = input.data();
    const char16_t* const end = p + input.size();
    while (p < end) {
        const std::uint32_t u = *p++;
        if (u >= 0x800 && !IsSurrogate(u)) {
            out = PutThreeBytes(out, u);
        } else if (u < 0x80) {
            *out++ = static_cast<char>(u);
            p = CopyAsciiRun(p, end, out);
        } else if (u < 0x800) {
            out = PutEscape(out, 0xC0 | (u >> 6));
            out = PutEscape(out, 0x80 | (u & 0x3F));
        } else if (IsHighSurrogate(u) && p < end && IsLowSurrogate(*p)) {
            out = PutFourBytes(out, 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00));
        } else {
            out = PutThreeBytes(out, 0xFFFD);  // a lone surrogate
        }
    }
    return out;
}

}  // namespace

std::string UTF8EncodeURI(std::u16string_view szInput) {
    if (szInput.empty()) return {};

    std::string result;
    result.reserve(OutputBound(szInput));
    char chunk[kChunkUnits * 9 + kSlack];
    while (!szInput.empty()) {
        std::size_t n = std::min(szInput.size(), kChunkUnits);
        if (n < szInput.size() && IsHighSurrogate(szInput[n - 1])) --n;  // keep a pair together
        result.append(chunk, static_cast<std::size_t>(Encode(szInput.substr(0, n), chunk) - chunk));
        szInput.remove_prefix(n);
    }
    return result;
}

}  // namespace tavrin::query
