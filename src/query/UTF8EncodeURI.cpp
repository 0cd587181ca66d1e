#include "query/UTF8EncodeURI.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The widest store runs this far past the last byte it means to write: a three-byte character's
// eight-byte head store, and on the SSE2 path the eight bytes written for a shorter ASCII run
// and the nine-byte steps of a block whose later characters are written again.
#if defined(__SSE2__)
constexpr std::size_t kSlack = 8 * 9;
#else
constexpr std::size_t kSlack = 1;
#endif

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
// over otherwise. Branch-free; on SSE2 eight units a step, summed in 16-bit lanes for up to
// 7281 steps (nine bytes a unit stay below 2^16 a lane) and widened once per block.
std::size_t OutputBound(std::u16string_view s) {
    std::size_t bound = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kStepsPerBlock = 7281;
    const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i beyondTwoBits = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i five = _mm_set1_epi16(5);
    const __m128i three = _mm_set1_epi16(3);
    while (s.size() - i >= 8) {
        __m128i sum = zero;
        for (std::size_t step = 0; step < kStepsPerBlock && s.size() - i >= 8; ++step, i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, nonAsciiBits), zero);
            const __m128i upToTwo = _mm_cmpeq_epi16(_mm_and_si128(v, beyondTwoBits), zero);
            sum = _mm_add_epi16(
                sum, _mm_add_epi16(one, _mm_add_epi16(_mm_andnot_si128(ascii, five),
                                                      _mm_andnot_si128(upToTwo, three))));
        }
        // Lanes are unsigned: widen each to 32 bits before adding them up.
        const __m128i wide =
            _mm_add_epi32(_mm_unpacklo_epi16(sum, zero), _mm_unpackhi_epi16(sum, zero));
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), wide);
        bound += std::size_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
    }
#endif
    for (; i < s.size(); ++i) {
        const std::uint32_t u = s[i];
        bound += 1 + 5 * (u >= 0x80) + 3 * (u >= 0x800);
    }
    return bound;
}

// Encodes the code unit at p (and the low half after it, for a pair) and returns the unit after.
const char16_t* EncodeOne(const char16_t* p, const char16_t* end, char*& out) {
    const std::uint32_t u = *p++;
    if (u >= 0x800 && !IsSurrogate(u)) {
        out = PutThreeBytes(out, u);
    } else if (u < 0x80) {
        *out++ = static_cast<char>(u);
    } else if (u < 0x800) {
        out = PutEscape(out, 0xC0 | (u >> 6));
        out = PutEscape(out, 0x80 | (u & 0x3F));
    } else if (IsHighSurrogate(u) && p < end && IsLowSurrogate(*p)) {
        out = PutFourBytes(out, 0x10000 + ((u - 0xD800) << 10) + (*p++ - 0xDC00));
    } else {
        out = PutThreeBytes(out, 0xFFFD);  // a lone surrogate
    }
    return p;
}

char* EncodeScalar(std::u16string_view input, char* out) {
    const char16_t* p = input.data();
    const char16_t* const end = p + input.size();
    while (p < end) {
        const bool ascii = *p < 0x80;
        p = EncodeOne(p, end, out);
        if (ascii) p = CopyAsciiRun(p, end, out);
    }
    return out;
}

#if defined(__SSE2__)
// Eight code units a step. Each step takes the longest run of one kind at the start of the
// eight: ASCII (narrowed to bytes, one eight-byte store whatever the run's length) or
// three-byte characters (two table stores each, no test per character); anything else goes
// one unit at a time. Chinese text is nearly all three-byte runs, with short ASCII runs for
// English words, so most steps take all eight.
char* EncodeSse2(std::u16string_view input, char* out) {
    const char16_t* p = input.data();
    const char16_t* const end = p + input.size();
    const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i topFive = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogates = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Two mask bits per unit.
        const auto ascii = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, nonAsciiBits), zero)));
        const __m128i top = _mm_and_si128(v, topFive);
        const auto three = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                               _mm_cmpeq_epi16(top, zero), _mm_cmpeq_epi16(top, surrogates)))) &
                           0xFFFFu;
        if (ascii & 1) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
            const auto n = static_cast<unsigned>(std::countr_one(ascii)) / 2;
            out += n;
            p += n;
        } else if (three & 1) {
            const auto n = static_cast<unsigned>(std::countr_one(three)) / 2;
            for (unsigned i = 0; i < 8; ++i) PutThreeBytes(out + 9 * i, p[i]);
            out += 9 * n;
            p += n;
        } else {
            p = EncodeOne(p, end, out);
        }
    }
    return EncodeScalar({p, static_cast<std::size_t>(end - p)}, out);
}
#endif

char* Encode(std::u16string_view input, char* out) {
#if defined(__SSE2__)
    return EncodeSse2(input, out);
#else
    return EncodeScalar(input, out);
#endif
}

template <char* (*encode)(std::u16string_view, char*)>
std::string EncodeInChunks(std::u16string_view szInput) {
    if (szInput.empty()) return {};

    std::string result;
    result.reserve(OutputBound(szInput));
    char chunk[kChunkUnits * 9 + kSlack];
    while (!szInput.empty()) {
        std::size_t n = std::min(szInput.size(), kChunkUnits);
        if (n < szInput.size() && IsHighSurrogate(szInput[n - 1])) --n;  // keep a pair together
        result.append(chunk, static_cast<std::size_t>(encode(szInput.substr(0, n), chunk) - chunk));
        szInput.remove_prefix(n);
    }
    return result;
}

}  // namespace

std::string UTF8EncodeURI(std::u16string_view szInput) { return EncodeInChunks<Encode>(szInput); }

namespace detail {
std::string UTF8EncodeURIScalar(std::u16string_view szInput) {
    return EncodeInChunks<EncodeScalar>(szInput);
}
}  // namespace detail

}  // namespace tavrin::query
