#include "query/UTF8EncodeURI.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The wider paths are compiled for their instruction sets function by function and chosen at
// run time: the program is built for plain x86-64.
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
// GCC 12's AVX-512 headers set up undefined registers in a way its own -Wmaybe-uninitialized
// flags when built without optimisation (fixed in GCC 13).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#define TAVRIN_ENCODE_DISPATCH 1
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

// The widest store runs this far past the last byte it means to write: sixteen three-byte
// characters' escapes written when only the first is one, 135 bytes on the AVX-512 path and 146
// on the AVX2 path (its stores start up to three bytes on, and its last store of each lane is
// 16 bytes for 8); a word step's 144 bytes with 16 meant is 128 (AVX2: 155 bytes with 24
// meant). The SSE2 path writes at most 72, a three-byte character's head store 8.
constexpr std::size_t kSlack = 16 * 10;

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

// Encodes the code unit at p (and the low half after it, for a pair) and returns the unit after.
// Not inlined into the SIMD loops, where it is rare; they call it through EncodeOneApart.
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

// A copy of the output pointer goes to EncodeOne, so that the loop's own stays in a register
// instead of being kept in memory for the reference.
[[maybe_unused]] const char16_t* EncodeOneApart(const char16_t* p, const char16_t* end,
                                                char*& out) {
    char* o = out;
    p = EncodeOne(p, end, o);
    out = o;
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
            p = EncodeOneApart(p, end, out);
        }
    }
    return EncodeScalar({p, static_cast<std::size_t>(end - p)}, out);
}
#endif

#if defined(TAVRIN_ENCODE_DISPATCH)
#define TAVRIN_AVX2 __attribute__((target("avx2,bmi,bmi2")))

// Where each byte of a lane's 72 output bytes (eight three-byte characters, five registers of 16,
// the last half used) comes from: the lane's register of the first four units' hex digits
// ("Low": the lead byte's, the second byte's two, the third byte's top one, four bytes a unit),
// of the last four units' ("High"), or of the third byte's low digit ("C", the unit's first
// byte, with "%" and "E" in the first two units' second bytes), as pshufb indices with 0x80
// (nothing) elsewhere. Each row is written for both lanes, so that it loads as it stands,
// without a broadcast. Registers 0 and 1 take nothing of the last four units, 3 and 4 nothing of
// the first four. A layout for each `shift` of 0 to 3 bytes: register k holds the lane's bytes
// from shift + 16k on (see EncodeAvx2).
struct Avx2Layout {
    std::array<std::array<std::uint8_t, 32>, 5> fromLow, fromHigh, fromC;
};
constexpr Avx2Layout MakeAvx2Layout(int shift) {
    Avx2Layout t{};
    for (int k = 0; k < 5; ++k) {
        for (int m = 0; m < 32; ++m) {
            const int i = shift + 16 * k + m % 16, unit = i / 9, place = i % 9;
            t.fromLow[k][m] = t.fromHigh[k][m] = t.fromC[k][m] = 0x80;
            // Past the lane's 72 bytes: the "%E" that the next lane's escapes start with.
            if (i == 72) t.fromC[k][m] = 1;
            if (i == 73) t.fromC[k][m] = 3;
            if (i >= 72) continue;
            auto& digits = unit < 4 ? t.fromLow[k][m] : t.fromHigh[k][m];
            const auto at = static_cast<std::uint8_t>(4 * (unit % 4));
            switch (place) {
                case 0:
                case 3:
                case 6: t.fromC[k][m] = 1; break;
                case 1: t.fromC[k][m] = 3; break;
                case 2: digits = at; break;
                case 4: digits = at + 1; break;
                case 5: digits = at + 2; break;
                case 7: digits = at + 3; break;
                case 8: t.fromC[k][m] = static_cast<std::uint8_t>(2 * unit); break;
            }
        }
    }
    return t;
}
constexpr bool TakesNothing(const std::array<std::uint8_t, 32>& row) {
    for (std::uint8_t index : row)
        if (index != 0x80) return false;
    return true;
}
alignas(64) constexpr Avx2Layout kAvx2Layouts[4] = {MakeAvx2Layout(0), MakeAvx2Layout(1),
                                                    MakeAvx2Layout(2), MakeAvx2Layout(3)};
constexpr bool KeepsItsSources(const Avx2Layout& layout) {
    return TakesNothing(layout.fromHigh[0]) && TakesNothing(layout.fromHigh[1]) &&
           TakesNothing(layout.fromLow[3]) && TakesNothing(layout.fromLow[4]);
}
static_assert(KeepsItsSources(kAvx2Layouts[0]) && KeepsItsSources(kAvx2Layouts[1]) &&
              KeepsItsSources(kAvx2Layouts[2]) && KeepsItsSources(kAvx2Layouts[3]));
alignas(32) constexpr char kHexBothLanes[33] = "0123456789ABCDEF0123456789ABCDEF";

// The masks the escapes are made with, loaded once per text; the empty asm keeps GCC from
// rebuilding each from an immediate in every step.
struct Avx2Constants {
    __m256i text, low4, tags, fields, percentE;
};

TAVRIN_AVX2 inline Avx2Constants LoadAvx2Constants() {
    Avx2Constants c;
    c.text = _mm256_load_si256(reinterpret_cast<const __m256i*>(kHexBothLanes));
    c.low4 = _mm256_set1_epi16(0x000F);
    // Bits 13 and 7 set: shifted by 2 or by 4 to bit 11, they make 8 of a continuation byte's
    // top digit; the two bits of that digit and bit 11 are the fields kept.
    c.tags = _mm256_set1_epi16(0x2080);
    c.fields = _mm256_set1_epi16(0x0B00);
    // Turns the "0" of a zero index into "%" and "E" by turns.
    c.percentE = _mm256_set1_epi32(('0' ^ 'E') << 24 | ('0' ^ '%') << 8);
    asm("" : "+x"(c.text), "+x"(c.low4), "+x"(c.tags), "+x"(c.fields), "+x"(c.percentE));
    return c;
}

TAVRIN_AVX2 inline __m256i LoadSixteen(const char16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The sixteen units in v narrowed to bytes, in one 16-byte store; meant for ASCII units.
TAVRIN_AVX2 inline void PutNarrowAvx2(__m256i v, char* out) {
    // packus narrows within lanes: units 0-7 land in bytes 0-7, 8-15 in bytes 16-23.
    const __m256i narrow = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(narrow));
}

// The escapes of sixteen units as if each were a three-byte character: register k holds bytes
// 16k to 16k + 15 of the first eight units' 72 in its low lane and of the last eight units' in
// its high lane (the fifth register's last eight bytes of each are spare). The hex digits come
// from one pshufb per register of nibbles, laid out four a unit; each 16 output bytes are two
// pshufbs of those (three for the register that spans both halves of a lane).
struct Avx2Escapes {
    __m256i r[5];
};

// The bytes of row k's output register that come from `digits`.
TAVRIN_AVX2 inline __m256i FromRow(__m256i digits,
                                   const std::array<std::array<std::uint8_t, 32>, 5>& rows, int k) {
    return _mm256_shuffle_epi8(digits,
                               _mm256_load_si256(reinterpret_cast<const __m256i*>(rows[k].data())));
}

template <unsigned kShift>
TAVRIN_AVX2 inline Avx2Escapes EscapeSixteenAvx2(__m256i v, const Avx2Constants& c) {
    const Avx2Layout& layout = kAvx2Layouts[kShift];
    // Per unit, low byte and high byte: lead nibble and 8 + the second byte's top two bits; the
    // second byte's low nibble and 8 + the third byte's top two; the third byte's low nibble,
    // and "%" or "E" by turns.
    const __m256i tagged = _mm256_or_si256(v, c.tags);
    const __m256i a = _mm256_or_si256(_mm256_srli_epi16(v, 12),
                                      _mm256_and_si256(_mm256_srli_epi16(tagged, 2), c.fields));
    const __m256i b = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(v, 6), c.low4),
                                      _mm256_and_si256(_mm256_slli_epi16(tagged, 4), c.fields));
    // Four digits a unit: units 0-3 of each lane, and units 4-7.
    const __m256i low = _mm256_shuffle_epi8(c.text, _mm256_unpacklo_epi16(a, b));
    const __m256i high = _mm256_shuffle_epi8(c.text, _mm256_unpackhi_epi16(a, b));
    const __m256i hexC =
        _mm256_xor_si256(_mm256_shuffle_epi8(c.text, _mm256_and_si256(v, c.low4)), c.percentE);
    Avx2Escapes e;
    for (int k = 0; k < 2; ++k)
        e.r[k] = _mm256_or_si256(FromRow(low, layout.fromLow, k), FromRow(hexC, layout.fromC, k));
    e.r[2] = _mm256_or_si256(
        _mm256_or_si256(FromRow(low, layout.fromLow, 2), FromRow(high, layout.fromHigh, 2)),
        FromRow(hexC, layout.fromC, 2));
    for (int k = 3; k < 5; ++k)
        e.r[k] = _mm256_or_si256(FromRow(high, layout.fromHigh, k), FromRow(hexC, layout.fromC, k));
    return e;
}

// Stores the escapes' ten registers in order, each at `at(its offset among the 144 bytes)`: the
// first lane's 72 (the fifth store of eight), then the second lane's.
template <typename Place>
TAVRIN_AVX2 inline void StoreEscapesAvx2(const Avx2Escapes& e, Place at) {
    for (unsigned k = 0; k < 4; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at(16 * k)), _mm256_castsi256_si128(e.r[k]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at(64)), _mm256_castsi256_si128(e.r[4]));
    for (unsigned k = 0; k < 5; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at(72 + 16 * k)),
                         _mm256_extracti128_si256(e.r[k], 1));
}

// The first four bytes of a three-byte character's escapes, "%EX%".
inline void PutHead(char* out, std::uint32_t u) { std::memcpy(out, kHeads[u >> 6].data(), 4); }

// The first kShift bytes of a lane's escapes, which its registers, kShift bytes on, leave: "%E",
// and for three the lead digit of the unit p points at.
template <unsigned kShift>
inline void PutLaneStart(char* out, const char16_t* p) {
    if constexpr (kShift == 3)
        PutHead(out, *p);
    else if constexpr (kShift > 0)
        std::memcpy(out, "%E", 2);
}

// Writes all 144 bytes of the escapes of the sixteen units at p. The first lane's last store
// runs kShift bytes into the second lane's, which it gives "%E"; for three the second lane's
// lead digit comes after it.
template <unsigned kShift>
TAVRIN_AVX2 inline void PutEscapesAvx2(const Avx2Escapes& e, const char16_t* p, char* out) {
    StoreEscapesAvx2(e, [out](unsigned offset) { return out + kShift + offset; });
    PutLaneStart<kShift>(out, p);
    if constexpr (kShift == 3) PutHead(out + 72, p[8]);
}

// The first sixteen of the eighteen escape bytes of the three-byte characters u0 and u1, from
// the escape tables in one register: u0's head, its third escape over the head's two spare
// bytes, u1's head from byte 9, and the "%" of u1's third escape in byte 15.
TAVRIN_AVX2 inline __m128i TwoEscapesAvx2(std::uint32_t u0, std::uint32_t u1) {
    const __m128i head0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kHeads[u0 >> 6].data()));
    std::uint32_t last;
    std::memcpy(&last, kEscapes[0x80 | (u0 & 0x3F)].data(), 4);
    const __m128i head1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kHeads[u1 >> 6].data()));
    const __m128i percent = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '%');
    return _mm_or_si128(
        _mm_or_si128(head0, _mm_bslli_si128(_mm_cvtsi32_si128(static_cast<int>(last)), 6)),
        _mm_or_si128(_mm_bslli_si128(head1, 9), percent));
}

// A word step: the escapes of the `head` units at p, the `words` ASCII units after them, then
// the escapes of the rest, from one set of escapes e of all sixteen; returns the end of its
// 144 - 8 * words bytes. Each register is stored once: where it holds only the rest's escapes,
// 8 * words bytes back, and anywhere else in its place, where what it writes past the head is
// written over by the run and the rest after it. The rest's first 16 bytes, which the register
// it starts in leaves, come from the escape tables.
template <unsigned kShift>
TAVRIN_AVX2 inline char* PutWordStepAvx2(const Avx2Escapes& e, const char16_t* p, unsigned head,
                                         unsigned words, char* out) {
    // Where the rest starts among the escapes, counted from where the registers start.
    const unsigned from = 9 * (head + words) - kShift;
    char* const back = out - 8 * words;
    // The stores come in the order of their offsets, so once one goes back all later ones do:
    // one base for all ten, moved back at the first that holds only the rest's escapes.
    char* base = out;
    auto at = [&](unsigned offset) {
        // A conditional move: where the rest starts changes from step to step in Chinese with
        // English words in it, and GCC makes a chain of branches of the plain expression.
        // The offset is a constant once the stores are unrolled: an immediate, not a register.
        asm("cmp %[offset], %[from]\n\tcmovbe %[back], %[base]"
            : [base] "+r"(base)
            : [from] "r"(from), [offset] "ir"(offset), [back] "r"(back)
            : "cc");
        return base + kShift + offset;
    };
    for (unsigned k = 0; k < 4; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at(16 * k)), _mm256_castsi256_si128(e.r[k]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at(64)), _mm256_castsi256_si128(e.r[4]));
    // The second lane's lead digit, over which the first lane's last store wrote, where that
    // store went.
    if constexpr (kShift == 3) PutHead(base + 72, p[8]);
    for (unsigned k = 0; k < 5; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at(72 + 16 * k)),
                         _mm256_extracti128_si256(e.r[k], 1));
    PutLaneStart<kShift>(out, p);  // the head's, or put back by the run's store below
    PutNarrowAvx2(LoadSixteen(p + head), out + 9 * head);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 9 * head + words),
                     TwoEscapesAvx2(p[head + words], p[head + words + 1]));
    return out + 144 - 8 * words;
}

// The bytes from out to the next multiple of four.
inline unsigned ShiftOf(const char* out) {
    return static_cast<unsigned>(-reinterpret_cast<std::uintptr_t>(out)) & 3;
}

// Which of sixteen units are ASCII and which are not three-byte characters, two mask bits a unit.
struct Avx2Kinds {
    std::uint32_t ascii, notThree;
};

TAVRIN_AVX2 inline Avx2Kinds KindsAvx2(__m256i v, __m256i nonAsciiBits, __m256i topFive,
                                       __m256i surrogates, __m256i zero) {
    const auto ascii = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_and_si256(v, nonAsciiBits), zero)));
    const __m256i top = _mm256_and_si256(v, topFive);
    const auto notThree = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi16(top, zero), _mm256_cmpeq_epi16(top, surrogates))));
    return {ascii, notThree};
}

// The masks that sort units into kinds, made once per text.
struct Avx2Masks {
    __m256i nonAsciiBits, topFive, surrogates, zero;
};

// Sixteen code units a step. Sixteen three-byte characters are written as they are; a word
// step (three-byte characters with one ASCII run among them: Chinese with an English word)
// moves on sixteen units too, whatever its mix and without a branch on it. So does an ASCII
// step. Any other step takes the leading run of three-byte characters and the ASCII run after
// it, or one unit. In Chinese with English words the kind of step changes at random (at 12 480
// of the 33 073 steps of the 1 MiB paste), and the guess at each change is wrong. Two things
// make a wrong guess cheap: each step loads and sorts the next sixteen units before it branches
// on its own, so the next step's kind is known by the time its branch is fetched; and the
// escapes, which both kinds write, are made before the branch between them, so that only the
// stores are fetched again. ASCII steps are told apart first, without making escapes.
//
// These are the steps whose output starts kShift bytes before a multiple of four: their
// escapes' stores all fall on multiples of four (see EncodeAvx2). Returns when a step moves the
// output on by other than a multiple of four, or when fewer than 32 units are left.
template <unsigned kShift>
__attribute__((always_inline)) TAVRIN_AVX2 inline char* RunAvx2(const char16_t*& pRef,
                                                                const char16_t* end, char* out,
                                                                const Avx2Constants& c,
                                                                const Avx2Masks& m) {
    const char16_t* p = pRef;
    const __m256i nonAsciiBits = m.nonAsciiBits, topFive = m.topFive, surrogates = m.surrogates,
                  zero = m.zero;
    __m256i v = LoadSixteen(p);
    Avx2Kinds kinds = KindsAvx2(v, nonAsciiBits, topFive, surrogates, zero);
    while (end - p >= 32) {
        const __m256i next = LoadSixteen(p + 16);
        const Avx2Kinds nextKinds = KindsAvx2(next, nonAsciiBits, topFive, surrogates, zero);
        // Bit 32 stands for the units past the step.
        const auto head =
            static_cast<unsigned>(std::countr_zero(std::uint64_t{kinds.notThree} | 1ull << 32));
        const auto rest = static_cast<unsigned>(
            std::countr_zero((std::uint64_t{~kinds.ascii} | 1ull << 32) >> head << head));
        if (kinds.ascii == 0xFFFFFFFFu) {
            PutNarrowAvx2(v, out);
            out += 16;
        } else if (const Avx2Escapes e = EscapeSixteenAvx2<kShift>(v, c); kinds.notThree == 0) {
            PutEscapesAvx2<kShift>(e, p, out);
            out += 144;
        } else if (std::uint64_t{kinds.notThree} >> rest == 0) {
            out = PutWordStepAvx2<kShift>(e, p, head / 2, (rest - head) / 2, out);
        } else {
            if (rest > 0) {
                // Only with a three-byte run first, so that the escapes' 152 bytes are never
                // written for fewer than nine.
                if (head > 0) PutEscapesAvx2<kShift>(e, p, out);
                PutNarrowAvx2(LoadSixteen(p + head / 2), out + 9 * (head / 2));
                out += 9 * (head / 2) + (rest - head) / 2;
                p += rest / 2;
            } else {
                p = EncodeOneApart(p, end, out);
            }
            if (ShiftOf(out) != kShift) break;
            // Moved on by less than sixteen: the next step starts elsewhere.
            v = LoadSixteen(p);
            kinds = KindsAvx2(v, nonAsciiBits, topFive, surrogates, zero);
            continue;
        }
        p += 16;
        v = next;
        kinds = nextKinds;
    }
    pRef = p;
    return out;
}

// On Zen 3 a 16-byte store that does not start at a multiple of four costs about half as much
// again, and a text's output falls anywhere after its first odd ASCII run or two-byte
// character. The escapes are therefore stored from the next multiple of four on, the registers
// laid out for that shift, with one copy of the steps for each shift: steps of sixteen
// three-byte characters, word steps (144 - 8 * words bytes) and ASCII steps move the output on
// by multiples of four, so the copy changes only at the other steps. The last 31 units or
// fewer, and texts under 64 units, go by the SSE2 path.
TAVRIN_AVX2 char* EncodeAvx2(std::u16string_view input, char* out) {
    // A typed query is over before the wider escapes pay for themselves.
    if (input.size() < 64) return EncodeSse2(input, out);
    const char16_t* p = input.data();
    const char16_t* const end = p + input.size();
    Avx2Masks m;
    m.nonAsciiBits = _mm256_set1_epi16(static_cast<short>(0xFF80));
    m.topFive = _mm256_set1_epi16(static_cast<short>(0xF800));
    m.surrogates = _mm256_set1_epi16(static_cast<short>(0xD800));
    m.zero = _mm256_setzero_si256();
    asm("" : "+x"(m.nonAsciiBits), "+x"(m.topFive), "+x"(m.surrogates));
    const Avx2Constants c = LoadAvx2Constants();
    while (end - p >= 32) {
        switch (ShiftOf(out)) {
            case 0: out = RunAvx2<0>(p, end, out, c, m); break;
            case 1: out = RunAvx2<1>(p, end, out, c, m); break;
            case 2: out = RunAvx2<2>(p, end, out, c, m); break;
            default: out = RunAvx2<3>(p, end, out, c, m); break;
        }
    }
    return EncodeSse2({p, static_cast<std::size_t>(end - p)}, out);
}

#define TAVRIN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,bmi,bmi2")))

// Byte i of the output of sixteen characters of `bytes` UTF-8 bytes each, as an index into two
// registers that hold each character's escape digits in a quadword (see PutSixteen).
// clang-format off
constexpr std::array<std::uint8_t, 192> MakeSpread(int bytes) {
    // Places in the quadword: the digits, then "%" (5) and the lead nibble "E" of a three-byte
    // character (6).
    constexpr std::uint8_t kThree[9] = {5, 6, 0, 5, 1, 2, 5, 3, 4};
    constexpr std::uint8_t kTwo[6] = {5, 0, 1, 5, 2, 3};
    std::array<std::uint8_t, 192> spread{};
    const int width = 3 * bytes;
    for (int i = 0; i < 16 * width; ++i) {
        const int c = i / width, k = i % width;
        spread[i] = static_cast<std::uint8_t>(8 * c + (bytes == 3 ? kThree[k] : kTwo[k]));
    }
    return spread;
}
// clang-format on
alignas(64) constexpr auto kSpreadThree = MakeSpread(3);
alignas(64) constexpr auto kSpreadTwo = MakeSpread(2);

// "%" after the hex digits, so that one byte permute turns digit values and "%" into text.
alignas(64) constexpr char kDigitText[64] = "0123456789ABCDEF%";

// Writes the escapes of the sixteen code units in v as if each were a `bytes`-byte character:
// 144 bytes for three, 96 for two. Each unit goes to a quadword; one multishift picks the bit
// fields of its hex digits into bytes, a ternary-logic step masks them and adds the fixed ones
// (a UTF-8 byte's tag bits, "%", "E"), a byte permute makes them text, and two-source permutes
// lay the quadwords out as the escapes.
template <int bytes>
TAVRIN_AVX512 inline __m512i EightEscapeDigits(__m128i units) {
    // Bit offset of each digit's field in the unit, the field's width as a mask, and the fixed
    // bits: 8 for the top nibble of a continuation byte, C for a two-byte lead, 16 for "%"
    // (byte 5) and 14 for "E" (byte 6), as indices in kDigitText.
    const __m512i shifts = _mm512_set1_epi64(bytes == 3 ? 0x04060A0C : 0x04060A);
    const __m512i masks = _mm512_set1_epi64(bytes == 3 ? 0x0F030F030F : 0x0F030F01);
    const __m512i fixed = _mm512_set1_epi64(bytes == 3 ? 0x000E100008000800 : 0x000010000008000C);
    const __m512i fields = _mm512_multishift_epi64_epi8(shifts, _mm512_cvtepu16_epi64(units));
    // (fields & masks) | fixed
    const __m512i digits = _mm512_ternarylogic_epi64(fields, masks, fixed, 0xEA);
    return _mm512_permutexvar_epi8(digits, _mm512_load_si512(kDigitText));
}

// The escapes of the sixteen code units in v as if each were a `bytes`-byte character: 144
// bytes for three (the last register's first 16), 96 for two. Each unit goes to a quadword; one
// multishift picks the bit fields of its hex digits into bytes, a ternary-logic step masks them
// and adds the fixed ones (a UTF-8 byte's tag bits, "%", "E"), a byte permute makes them text,
// and two-source permutes lay the quadwords out as the escapes.
struct Escaped {
    __m512i part[3];
};

template <int bytes>
TAVRIN_AVX512 inline Escaped EscapeSixteen(__m256i v) {
    const __m512i first = EightEscapeDigits<bytes>(_mm256_castsi256_si128(v));
    const __m512i second = EightEscapeDigits<bytes>(_mm256_extracti128_si256(v, 1));
    const std::uint8_t* spread = bytes == 3 ? kSpreadThree.data() : kSpreadTwo.data();
    Escaped e;
    for (int i = 0; i < (bytes == 3 ? 3 : 2); ++i)
        e.part[i] = _mm512_permutex2var_epi8(first, _mm512_load_si512(spread + 64 * i), second);
    return e;
}

template <int bytes>
TAVRIN_AVX512 inline void PutSixteen(__m256i v, char* out) {
    const Escaped e = EscapeSixteen<bytes>(v);
    _mm512_storeu_si512(out, e.part[0]);
    if constexpr (bytes == 3) {
        _mm512_storeu_si512(out + 64, e.part[1]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 128), _mm512_castsi512_si128(e.part[2]));
    } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 64),
                            _mm512_castsi512_si256(e.part[1]));
    }
}

// Sixteen code units from p, those past the text's end (outside `live`) read as zero. A masked
// load only where the text ends: on AMD's Zen 4 one costs several times a plain load in a loop
// that also stores.
TAVRIN_AVX512 inline __m256i LoadUnits(const char16_t* p, unsigned live) {
    if (live == 0xFFFF) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return _mm256_maskz_loadu_epi16(static_cast<__mmask16>(live), p);
}

// A step of sixteen code units that are three-byte characters but for one ASCII run among them
// (Chinese with an English word in it), written with no test on where the run lies: the
// three-byte characters are gathered (those after the run are read from further on, as if it
// were not there), their escapes computed together, and one permute per output register
// places each escape byte, or the ASCII character, where it belongs. Tables for it:
//
// The digit registers: `hi` holds the lead nibble and the second byte's top nibble of units 4q
// to 4q+3 in quadword q (0 to 3), their second byte's low nibble and the third byte's top
// nibble in quadword 4+q; `lo` the third byte's low nibble of unit 4q+k in byte 8q+k, "%" in
// byte 4 and "E" in byte 5, and from byte 32 the sixteen units' low bytes (the ASCII run's
// characters among them). Per byte of the multishifts that make them: the bit where the digit's
// field starts (units 4q to 4q+3 are the four words of quadword q, in either half of the
// register), the field's width as a mask, and fixed bits: 8, the top nibble of a continuation
// byte, and the text table's indices of "%" (16) and "E" (14).
struct DigitFields {
    std::array<std::uint8_t, 64> shifts, masks, fixed;
};
constexpr DigitFields MakeHiFields() {
    DigitFields f{};
    for (int i = 0; i < 64; ++i) {
        const int k = i % 8 / 2, low = i % 2, upper = i / 32;
        f.shifts[i] = static_cast<std::uint8_t>(16 * k + (upper ? (low ? 4 : 6) : (low ? 10 : 12)));
        f.masks[i] = low ? 0x03 : 0x0F;
        f.fixed[i] = low ? 0x08 : 0x00;
    }
    return f;
}
constexpr DigitFields MakeLoFields() {
    DigitFields f{};
    for (int i = 0; i < 64; ++i) {
        const int k = i % 8;
        f.shifts[i] = static_cast<std::uint8_t>(k < 4 ? 16 * k : 0);
        f.masks[i] = k < 4 ? 0x0F : 0x00;
        f.fixed[i] = k == 4 ? 16 : k == 5 ? 14 : 0;
    }
    return f;
}
alignas(64) constexpr DigitFields kHiFields = MakeHiFields();
alignas(64) constexpr DigitFields kLoFields = MakeLoFields();

// Byte i of sixteen three-byte escapes, as an index into hi and lo (lo from 64).
constexpr std::uint8_t EscapeByteSource(int i) {
    const int unit = i / 9, q = unit / 4, k = unit % 4;
    const int from[9] = {64 + 4,
                         64 + 5,
                         8 * q + 2 * k,
                         64 + 4,
                         8 * q + 2 * k + 1,
                         32 + 8 * q + 2 * k,
                         64 + 4,
                         32 + 8 * q + 2 * k + 1,
                         64 + 8 * q + k};
    return static_cast<std::uint8_t>(from[i % 9]);
}

// Where each of the 144 output bytes of a word step comes from, as an index into hi and lo, by
// the step's `head` and `words` (head + words <= 16, 153 pairs, 22 KiB; Chinese text with
// English words in it uses a few dozen of them): the escapes of the first `head` units, the
// ASCII run (its units' low bytes, in lo from byte 32), then the escapes of the units after it.
constexpr unsigned kWordSteps = 153;
// Row `head` of the triangle of pairs starts at 17 + 16 + ... (head terms) = head * (35 - head)
// / 2.
constexpr unsigned WordStepId(unsigned head, unsigned words) {
    return head * (35 - head) / 2 + words;
}

static_assert(WordStepId(16, 0) == kWordSteps - 1);

struct WordStepIndex {
    std::array<std::array<std::uint8_t, 144>, kWordSteps> step;
};
constexpr WordStepIndex MakeWordStepIndex() {
    WordStepIndex t{};
    for (int head = 0; head <= 16; ++head) {
        for (int words = 0; head + words <= 16; ++words) {
            auto& index =
                t.step[WordStepId(static_cast<unsigned>(head), static_cast<unsigned>(words))];
            for (int i = 0; i < 144; ++i) {
                if (i < 9 * head)
                    index[i] = EscapeByteSource(i);
                else if (i < 9 * head + words)
                    index[i] = static_cast<std::uint8_t>(96 + head + (i - 9 * head));
                else
                    index[i] = EscapeByteSource(std::min(i - words, 143));
            }
        }
    }
    return t;
}
alignas(64) constexpr WordStepIndex kWordStepIndex = MakeWordStepIndex();

// The word steps' constants, loaded into registers once per text. The empty asm keeps GCC from
// rebuilding each one from an immediate in every step, which it otherwise does for these
// repeating patterns.
struct WordStepConstants {
    __m512i hiShifts, hiMasks, hiFixed, loShifts, loMasks, loFixed, text;
    __m256i twoBytes, threeBytes, topFive, surrogates;
};

TAVRIN_AVX512 inline WordStepConstants LoadWordStepConstants() {
    WordStepConstants c;
    c.hiShifts = _mm512_load_si512(kHiFields.shifts.data());
    c.hiMasks = _mm512_load_si512(kHiFields.masks.data());
    c.hiFixed = _mm512_load_si512(kHiFields.fixed.data());
    c.loShifts = _mm512_load_si512(kLoFields.shifts.data());
    c.loMasks = _mm512_load_si512(kLoFields.masks.data());
    c.loFixed = _mm512_load_si512(kLoFields.fixed.data());
    c.text = _mm512_load_si512(kDigitText);
    c.twoBytes = _mm256_set1_epi16(0x80);
    c.threeBytes = _mm256_set1_epi16(0x800);
    c.topFive = _mm256_set1_epi16(static_cast<short>(0xF800));
    c.surrogates = _mm256_set1_epi16(static_cast<short>(0xD800));
    asm(""
        : "+v"(c.hiShifts), "+v"(c.hiMasks), "+v"(c.hiFixed), "+v"(c.loShifts), "+v"(c.loMasks),
          "+v"(c.loFixed), "+v"(c.text));
    asm("" : "+v"(c.twoBytes), "+v"(c.threeBytes), "+v"(c.topFive), "+v"(c.surrogates));
    return c;
}

// What a word step needs of its sixteen units, worked out a step ahead of writing it, so that
// the loads and tests that find the ASCII run overlap the previous step's permutes: `units`
// the three-byte characters gathered into each half, `run` the units' low bytes, `head` the
// three-byte characters before the ASCII run and `words` its length. `take` if the step is a
// word step (and not all ASCII, which goes faster by itself) and 32 units can be read from it.
struct WordStep {
    __m512i units;
    __m128i run;
    unsigned head, words;
    bool take;
};

TAVRIN_AVX512 inline WordStep PrepareWordStep(const char16_t* p, const char16_t* end,
                                              const WordStepConstants& c) {
    WordStep s{};
    if (end - p < 32) return s;
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const unsigned ascii = _mm256_cmplt_epu16_mask(v, c.twoBytes);
    const unsigned three = _mm256_cmpge_epu16_mask(v, c.threeBytes) &
                           ~static_cast<unsigned>(_mm256_cmpeq_epi16_mask(
                               _mm256_and_si256(v, c.topFive), c.surrogates));
    s.head = static_cast<unsigned>(std::countr_one(three));
    s.words = static_cast<unsigned>(std::countr_one(ascii >> s.head));
    const unsigned rest = s.head + s.words;
    s.take = (three >> rest) == (0xFFFFu >> rest) && ascii != 0xFFFF;
    // The units after the ASCII run are read from `words` further on, as if it were not there.
    const unsigned after = (0xFFFFu << s.head) & 0xFFFFu;
    s.units = _mm512_mask_blend_epi16(
        static_cast<__mmask32>(after | after << 16), _mm512_broadcast_i64x4(v),
        _mm512_broadcast_i64x4(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + s.words))));
    s.run = _mm256_cvtepi16_epi8(v);
    return s;
}

TAVRIN_AVX512 inline __m512i DigitText(__m512i units, __m512i shifts, __m512i masks, __m512i fixed,
                                       __m512i text) {
    const __m512i fields = _mm512_multishift_epi64_epi8(shifts, units);
    // (fields & masks) | fixed
    return _mm512_permutexvar_epi8(_mm512_ternarylogic_epi64(fields, masks, fixed, 0xEA), text);
}

// Writes a word step and returns the end of its output.
TAVRIN_AVX512 inline char* PutWordStep(const WordStep& step, const WordStepConstants& c,
                                       char* out) {
    const __m512i hi = DigitText(step.units, c.hiShifts, c.hiMasks, c.hiFixed, c.text);
    const __m512i lo = _mm512_inserti32x4(
        DigitText(step.units, c.loShifts, c.loMasks, c.loFixed, c.text), step.run, 2);
    const std::uint8_t* index = kWordStepIndex.step[WordStepId(step.head, step.words)].data();
    _mm512_storeu_si512(out, _mm512_permutex2var_epi8(hi, _mm512_loadu_si512(index), lo));
    _mm512_storeu_si512(out + 64, _mm512_permutex2var_epi8(hi, _mm512_loadu_si512(index + 64), lo));
    const __m512i last =
        _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(index + 128)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 128),
                     _mm512_castsi512_si128(_mm512_permutex2var_epi8(hi, last, lo)));
    return out + 144 - 8 * step.words;
}

// One step of the kinds a word step does not take: the ASCII run, two-byte run, surrogate, or
// three-byte run and the ASCII run after it that the step starts with. Returns where the next
// step starts.
TAVRIN_AVX512 inline const char16_t* StepByRuns(const char16_t* p, const char16_t* end,
                                                char*& out) {
    const auto left = static_cast<unsigned>(std::min<std::ptrdiff_t>(end - p, 16));
    const auto live = _bzhi_u32(0xFFFF, left);
    const __m256i v = LoadUnits(p, live);
    const unsigned ascii =
        _mm256_mask_cmplt_epu16_mask(static_cast<__mmask16>(live), v, _mm256_set1_epi16(0x80));
    if (ascii == live) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_cvtepi16_epi8(v));
        out += left;
        p += left;
        // A long ASCII run (English text): 32 units a step while it lasts.
        const __m512i nonAscii = _mm512_set1_epi16(static_cast<short>(0xFF80));
        while (end - p >= 32) {
            const __m512i w = _mm512_loadu_si512(p);
            if (_mm512_test_epi16_mask(w, nonAscii)) break;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_cvtepi16_epi8(w));
            out += 32;
            p += 32;
        }
        return p;
    }
    const unsigned wide =
        _mm256_mask_cmpge_epu16_mask(static_cast<__mmask16>(live), v, _mm256_set1_epi16(0x800));
    const unsigned three =
        wide & ~static_cast<unsigned>(_mm256_cmpeq_epi16_mask(
                   _mm256_and_si256(v, _mm256_set1_epi16(static_cast<short>(0xF800))),
                   _mm256_set1_epi16(static_cast<short>(0xD800))));
    const auto head = static_cast<unsigned>(std::countr_one(three));
    const auto words = static_cast<unsigned>(std::countr_one(ascii >> head));
    if (head == 0 && !(ascii & 1)) {
        if (wide & 1) return EncodeOneApart(p, end, out);
        PutSixteen<2>(v, out);
        const auto n = static_cast<unsigned>(std::countr_one(live & ~ascii & ~wide));
        out += 6 * n;
        return p + n;
    }
    PutSixteen<3>(v, out);
    out += 9 * head;
    p += head;
    const __m256i run = LoadUnits(p, end - p >= 16 ? 0xFFFF : live >> head);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_cvtepi16_epi8(run));
    out += words;
    return p + words;
}

// Sixteen code units a step. Word steps (three-byte characters with at most one ASCII run among
// them: Chinese, and Chinese with an English word) start sixteen units after the last whatever
// the text, so the processor need not wait for one step's kinds to know where the next starts;
// each is prepared a step ahead. Any other step, and the last 31 units, take the run they start
// with (StepByRuns).
TAVRIN_AVX512 char* EncodeAvx512(std::u16string_view input, char* out) {
    const char16_t* p = input.data();
    const char16_t* const end = p + input.size();
    if (end - p >= 32) {
        const WordStepConstants c = LoadWordStepConstants();
        WordStep next = PrepareWordStep(p, end, c);
        while (end - p >= 32) {
            if (next.take) {
                const WordStep step = next;
                next = PrepareWordStep(p + 16, end, c);
                out = PutWordStep(step, c, out);
                p += 16;
            } else {
                p = StepByRuns(p, end, out);
                next = PrepareWordStep(p, end, c);
            }
        }
    }
    while (p < end) p = StepByRuns(p, end, out);
    return out;
}
#endif

// One way of encoding: writes the input's escapes from `out` on, returns the end.
using Encoder = char* (*)(std::u16string_view, char* out);

#if defined(TAVRIN_ENCODE_DISPATCH)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
    return has;
}

bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") &&
                            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2");
    return has;
}
#endif

// The widest path this processor has, chosen once.
Encoder ChooseEncoder() {
#if defined(TAVRIN_ENCODE_DISPATCH)
    if (HasAvx512()) return EncodeAvx512;
    if (HasAvx2()) return EncodeAvx2;
#endif
#if defined(__SSE2__)
    return EncodeSse2;
#else
    return EncodeScalar;
#endif
}

// Encodes straight into the result, sized for the most a unit can take (nine bytes: a
// three-byte character or U+FFFD; a pair takes twelve for two units), so that the text is read
// once and not counted first; the string is never zero-filled where C++23's
// resize_and_overwrite exists (the library is compiled as C++23 for it). Where that leaves more
// than a quarter (and 4 KiB) unused, mostly ASCII text, the result is copied to its size: a
// cheap copy, as such a result is short for its input. (The box holds at most 100 000 units,
// so the most ever asked for is under 1 MB.)
std::string EncodeWith(Encoder encoder, std::u16string_view szInput) {
    if (szInput.empty()) return {};
    const std::size_t size = 9 * szInput.size() + kSlack;
    std::string result;
    auto encode = [&](char* buffer, std::size_t) {
        return static_cast<std::size_t>(encoder(szInput, buffer) - buffer);
    };
#if defined(__cpp_lib_string_resize_and_overwrite)
    result.resize_and_overwrite(size, encode);
#else
    result.resize(size);
    result.resize(encode(result.data(), size));
#endif
    if (result.capacity() - result.size() > result.size() / 4 + 4096) result.shrink_to_fit();
    return result;
}

}  // namespace

std::string UTF8EncodeURI(std::u16string_view szInput) {
    static const Encoder encoder = ChooseEncoder();
    return EncodeWith(encoder, szInput);
}

namespace detail {
std::string UTF8EncodeURIScalar(std::u16string_view szInput) {
    return EncodeWith(EncodeScalar, szInput);
}

bool HasPath(SimdPath path) {
    switch (path) {
#if defined(__SSE2__)
        case SimdPath::Sse2: return true;
#endif
#if defined(TAVRIN_ENCODE_DISPATCH)
        case SimdPath::Avx2: return HasAvx2();
        case SimdPath::Avx512: return HasAvx512();
#endif
        default: return false;
    }
}

std::string UTF8EncodeURIOn(SimdPath path, std::u16string_view szInput) {
    switch (path) {
#if defined(__SSE2__)
        case SimdPath::Sse2: return EncodeWith(EncodeSse2, szInput);
#endif
#if defined(TAVRIN_ENCODE_DISPATCH)
        case SimdPath::Avx2:
            if (HasAvx2()) return EncodeWith(EncodeAvx2, szInput);
            break;
        case SimdPath::Avx512:
            if (HasAvx512()) return EncodeWith(EncodeAvx512, szInput);
            break;
#endif
        default: break;
    }
    return EncodeWith(EncodeScalar, szInput);
}
}  // namespace detail

}  // namespace tavrin::query
