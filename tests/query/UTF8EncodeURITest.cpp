#include "query/UTF8EncodeURI.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using tavrin::query::UTF8EncodeURI;
using namespace std::literals;

namespace {

struct Case {
    std::u16string input;
    std::string expected;
};

namespace detail = tavrin::query::detail;

// Every way the text can be encoded: as callers get it (the widest path this processor has),
// each x86-64 path by name, and the portable one that other processors take. A path this
// processor lacks is skipped, not passed.
struct Encoder {
    const char* name;
    bool (*available)();
    std::string (*encode)(std::u16string_view);
};
const Encoder kEncoders[] = {
    {"Chosen", [] { return true; }, UTF8EncodeURI},
    {"Portable", [] { return true; }, detail::UTF8EncodeURIScalar},
    {"Sse2", [] { return detail::HasPath(detail::SimdPath::Sse2); },
     [](std::u16string_view s) { return detail::UTF8EncodeURIOn(detail::SimdPath::Sse2, s); }},
    {"Avx2", [] { return detail::HasPath(detail::SimdPath::Avx2); },
     [](std::u16string_view s) { return detail::UTF8EncodeURIOn(detail::SimdPath::Avx2, s); }},
    {"Avx512", [] { return detail::HasPath(detail::SimdPath::Avx512); },
     [](std::u16string_view s) { return detail::UTF8EncodeURIOn(detail::SimdPath::Avx512, s); }},
};

// Names the path in a failure's message.
void PrintTo(const Encoder& e, std::ostream* os) { *os << e.name; }

class EncodePath : public testing::TestWithParam<Encoder> {
protected:
    void SetUp() override {
        if (!GetParam().available()) GTEST_SKIP() << "no " << GetParam().name << " here";
    }
    std::string Encode(std::u16string_view text) const { return GetParam().encode(text); }
    void ExpectEncodings(const std::vector<Case>& cases) const {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.expected);
            EXPECT_EQ(Encode(c.input), c.expected);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(UTF8EncodeURI, EncodePath, testing::ValuesIn(kEncoders),
                         [](const testing::TestParamInfo<Encoder>& info) {
                             return std::string(info.param.name);
                         });

// The system's own converter (glibc iconv), as an oracle that shares no code with the encoder.
std::string SystemUtf8(std::u16string_view text) {
    const char* from = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    iconv_t cd = iconv_open("UTF-8", from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(text.size() * 4, '\0');
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(char16_t);
    char* o = out.data();
    std::size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), static_cast<std::size_t>(-1));
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Percent-escapes every byte above 0x7F of a UTF-8 text, the ASCII bytes left alone.
std::string EscapeNonAscii(std::string_view utf8) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

}  // namespace

TEST_P(EncodePath, GivesTheWorkedExamples) {
    ExpectEncodings({
        {u"", ""},
        {u"abc", "abc"},
        {u"a b", "a b"},
        {u"100% A+B", "100% A+B"},
        {u"\u00E9", "%C3%A9"},
        {u"na\u00EFve", "na%C3%AFve"},
        {u"\u03A9", "%CE%A9"},
        {u"\u0E01", "%E0%B8%81"},
        {u"\u2018", "%E2%80%98"},
        {u"中文", "%E4%B8%AD%E6%96%87"},
        {u"单词", "%E5%8D%95%E8%AF%8D"},
    });
}

TEST_P(EncodePath, PutsEachCodeUnitOnTheRightSideOfTheByteCountBoundaries) {
    ExpectEncodings({
        {u"\u007F", "\x7F"},
        {u"\u0080", "%C2%80"},
        {u"\u07FF", "%DF%BF"},
        {u"\u0800", "%E0%A0%80"},
        {u"\uD7FF", "%ED%9F%BF"},  // just below the surrogates
        {u"\uE000", "%EE%80%80"},  // just above them
        {u"\uFFFF", "%EF%BF%BF"},
    });
}

TEST_P(EncodePath, LeavesEveryAsciiCodeUnitAsItIs) {
    std::u16string all;
    std::string expected;
    for (char16_t u = 0; u < 0x80; ++u) {
        SCOPED_TRACE(static_cast<int>(u));
        EXPECT_EQ(Encode(std::u16string(1, u)), std::string(1, static_cast<char>(u)));
        all += u;
        expected += static_cast<char>(u);
    }
    // All 128 in one text, NUL first: nothing stops at NUL or treats a "%" as an escape.
    EXPECT_EQ(Encode(all), expected);
    EXPECT_EQ(Encode(u" %&+#?=/\"'\t\r\n%41"), " %&+#?=/\"'\t\r\n%41");
}

TEST_P(EncodePath, KeepsAsciiInItsPlaceBetweenOtherCharacters) {
    ExpectEncodings({
        {u"中a文", "%E4%B8%ADa%E6%96%87"},
        {u"a中b", "a%E4%B8%ADb"},
        {u" 中 ", " %E4%B8%AD "},
        {u"中%文&", "%E4%B8%AD%%E6%96%87&"},
        {u"\u00E9\0中"s, "%C3%A9\0%E4%B8%AD"s},
    });
}

TEST_P(EncodePath, WritesSurrogatePairsAsTheirCodePointAndLoneSurrogatesAsReplacement) {
    constexpr char kFffd[] = "%EF%BF%BD";
    ExpectEncodings({
        {{0xD83D, 0xDE00}, "%F0%9F%98%80"},  // U+1F600
        {{0xD800, 0xDC00}, "%F0%90%80%80"},  // U+10000, the first beyond the BMP
        {{0xDBFF, 0xDFFF}, "%F4%8F%BF%BF"},  // U+10FFFF, the last
        {{u'a', 0xD83D, 0xDE00, u'b'}, "a%F0%9F%98%80b"},
        {{0xD83D}, kFffd},
        {{0xDE00}, kFffd},
        {{0xD83D, u'a'}, kFffd + "a"s},
        {{0xDE00, u'a'}, kFffd + "a"s},
        {{u'a', 0xD83D, u'b'}, "a"s + kFffd + "b"},
        {{u'a', 0xDE00, u'b'}, "a"s + kFffd + "b"},
        {{u'a', 0xD83D}, "a"s + kFffd},
        {{u'a', 0xDE00}, "a"s + kFffd},
        {{0xD83D, u'中'}, kFffd + "%E4%B8%AD"s},
        // Two highs in a row: the first is lone, the second pairs with the low after it.
        {{0xD83D, 0xD83D, 0xDE00}, kFffd + "%F0%9F%98%80"s},
        {{0xD83D, 0xD83D}, kFffd + ""s + kFffd},
        // A low before a high is no pair.
        {{0xDE00, 0xD83D}, kFffd + ""s + kFffd},
        {{0xD83D, 0xDE00, 0xDE00}, "%F0%9F%98%80"s + kFffd},
    });
}

TEST_P(EncodePath, CopiesAsciiRunsWhateverUnitOfAFourUnitWordEndsThem) {
    // The portable path copies ASCII four code units at a time after the first; a non-ASCII
    // unit (or 0x7F, the last ASCII one) in each place of the word, and runs one short of and
    // past a word.
    ExpectEncodings({
        {u"abcde\u0080", "abcde%C2%80"},
        {u"abcd\u0080e", "abcd%C2%80e"},
        {u"abc\u0080de", "abc%C2%80de"},
        {u"ab\u0080cde", "ab%C2%80cde"},
        {u"a\u0080bcde", "a%C2%80bcde"},
        {u"abcde\u007F", "abcde\x7F"},
        {u"a\u007Fbcd\u007F",
         "a\x7F"
         "bcd\x7F"},
        {u"abcd", "abcd"},
        {u"abcdefgh\u4E2D", "abcdefgh%E4%B8%AD"},
        {u"abcdefghi\u4E2D", "abcdefghi%E4%B8%AD"},
        {u"\u4E2Dabcdefgh", "%E4%B8%ADabcdefgh"},
        {u"a\u4E2Db\u4E2Dcdef\u4E2D", "a%E4%B8%ADb%E4%B8%ADcdef%E4%B8%AD"},
        {u"abcd\uFFFF", "abcd%EF%BF%BF"},
        {u"abcd\u0800", "abcd%E0%A0%80"},
        {{u'a', u'b', u'c', u'd', u'e', 0xD83D, 0xDE00}, "abcde%F0%9F%98%80"},
        {{u'a', u'b', u'c', u'd', u'e', 0xDE00}, "abcde%EF%BF%BD"},
    });
}

TEST_P(EncodePath, KeepsPairsWholeAtTheEndOfLongRuns) {
    // A run of many steps of every path ending on a step boundary (1024 units), with a surrogate
    // pair across it, a lone one on either side, or another kind after it: the pair stays a
    // pair, a lone one stays lone, and ASCII on either side stays in place.
    const std::u16string a1023(1023, u'a');
    const std::u16string a1024(1024, u'a');
    const std::string e1023(1023, 'a');
    const std::string e1024(1024, 'a');
    ExpectEncodings({
        {a1023 + u"\U0001F600", e1023 + "%F0%9F%98%80"},  // pair split by it
        {a1023 + u"\U0001F600b", e1023 + "%F0%9F%98%80b"},
        {a1023 + std::u16string{0xD83D}, e1023 + "%EF%BF%BD"},         // lone high, last unit
        {a1023 + std::u16string{0xD83D, u'b'}, e1023 + "%EF%BF%BDb"},  // lone high before it
        {a1023 + std::u16string{0xD83D, 0xD83D, 0xDE00}, e1023 + "%EF%BF%BD%F0%9F%98%80"},
        {a1024 + std::u16string{0xDE00}, e1024 + "%EF%BF%BD"},  // lone low after it
        {a1024 + u"\U0001F600", e1024 + "%F0%9F%98%80"},        // pair just after it
        {a1024 + u"%b", e1024 + "%b"},
        {a1023 + u"\u4E2Db", e1023 + "%E4%B8%ADb"},
        {a1024 + u"\u4E2D", e1024 + "%E4%B8%AD"},
        {a1024, e1024},
        {a1024 + u"a", e1024 + "a"},
    });
    // A long run of three-byte characters, one past a multiple of every step.
    std::string expected;
    for (int i = 0; i < 2049; ++i) expected += "%E4%B8%AD";
    ExpectEncodings({{std::u16string(2049, u'\u4E2D'), expected}});
}

TEST_P(EncodePath, EncodesRunsOfEveryLengthAroundTheSteps) {
    // Eight (SSE2) or sixteen (AVX2, AVX-512) code units are classified at a time and the
    // leading run of one kind is taken whole (ASCII, three-byte and, on AVX-512, two-byte): runs
    // of each of those kinds of 0 to 17 units before each kind (a pair and a lone surrogate go
    // one unit at a time), and the last units of a text shorter than a step.
    const struct {
        std::u16string unit;
        std::string encoded;
    } kinds[] = {
        {u"a", "a"},
        {u"\u4E2D", "%E4%B8%AD"},
        {u"\u00E9", "%C3%A9"},
        {u"\U0001F600", "%F0%9F%98%80"},
        {{0xDE00}, "%EF%BF%BD"},
    };
    std::vector<Case> cases;
    for (std::size_t first = 0; first < 3; ++first) {
        for (const auto& next : kinds) {
            for (std::size_t n = 0; n <= 17; ++n) {
                Case c;
                for (std::size_t i = 0; i < n; ++i) {
                    c.input += kinds[first].unit;
                    c.expected += kinds[first].encoded;
                }
                c.input += next.unit + u"b";
                c.expected += next.encoded + "b";
                cases.push_back(c);
            }
        }
    }
    ExpectEncodings(cases);
}

TEST_P(EncodePath, WritesOnlyAsciiAndUpperCaseEscapesForEveryCodeUnit) {
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
        const std::string out = Encode(std::u16string(1, static_cast<char16_t>(u)));
        const std::size_t bytes = u < 0x80 ? 1 : u < 0x800 ? 2 : 3;  // lone surrogates: U+FFFD
        if (u < 0x80) {
            ASSERT_EQ(out, std::string(1, static_cast<char>(u))) << u;
            continue;
        }
        ASSERT_EQ(out.size(), 3 * bytes) << u;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const char c = out[i];
            if (i % 3 == 0) {
                ASSERT_EQ(c, '%') << u;
            } else {
                ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << u << " at " << i;
            }
        }
    }
}

TEST_P(EncodePath, AgreesWithTheSystemConverterOnEveryCodePoint) {
    std::u16string bmp;
    for (std::uint32_t u = 1; u <= 0xFFFF; ++u)
        if (u < 0xD800 || u > 0xDFFF) bmp += static_cast<char16_t>(u);
    EXPECT_EQ(Encode(bmp), EscapeNonAscii(SystemUtf8(bmp)));

    std::u16string beyond;
    for (std::uint32_t cp = 0x10000; cp <= 0x10FFFF; ++cp) {
        beyond += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        beyond += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    EXPECT_EQ(Encode(beyond), EscapeNonAscii(SystemUtf8(beyond)));
}

TEST_P(EncodePath, EncodesAMegabyteOfMixedTextWhole) {
    // One, two, three and four UTF-8 bytes, "&", "#", "%" and a NUL in each chunk.
    const std::u16string chunk = u"中文 abc&#%\0\u00E9\U0001F600单词"s;
    const std::string encodedChunk =
        "%E4%B8%AD%E6%96%87 abc&#%\0%C3%A9%F0%9F%98%80%E5%8D%95%E8%AF%8D"s;
    const std::size_t kChunks = (1u << 20) / chunk.size() + 1;  // just over 1 Mi code units
    std::u16string input;
    std::string expected;
    for (std::size_t i = 0; i < kChunks; ++i) {
        input += chunk;
        expected += encodedChunk;
    }
    const std::string out = Encode(input);
    EXPECT_EQ(out.size(), kChunks * encodedChunk.size());
    EXPECT_TRUE(out == expected);  // not EXPECT_EQ: a mismatch would print megabytes
}

TEST_P(EncodePath, PlacesAnAsciiRunAtEveryPlaceAmongThreeByteCharacters) {
    // Chinese with an English word: every split of a 16-unit step into three-byte characters, an
    // ASCII run and three-byte characters again, at the start of a text long enough for the
    // widest steps (the AVX2 path takes texts of 64 units on), one unit further on, and after
    // leads whose output ends at each place within four bytes (the AVX2 path lays out its
    // escapes by that place).
    const std::u16string chinese = u"\u4E2D\u6587\uFF0C\u3002\u9F8D\u0800\uFFFF";
    const std::string escaped[] = {"%E4%B8%AD", "%E6%96%87", "%EF%BC%8C", "%E3%80%82",
                                   "%E9%BE%8D", "%E0%A0%80", "%EF%BF%BF"};
    const Case leads[] = {{u"", ""},
                          {u"x", "x"},
                          {u"\u00E9", "%C3%A9"},
                          {u"x\u00E9", "x%C3%A9"},
                          {u"xy\u00E9", "xy%C3%A9"},
                          {u"xyz\u00E9", "xyz%C3%A9"}};
    std::vector<Case> cases;
    for (const Case& lead : leads) {
        for (std::size_t head = 0; head <= 16; ++head) {
            for (std::size_t words = 0; head + words <= 16; ++words) {
                Case c = lead;
                std::size_t next = 0;
                auto addChinese = [&](std::size_t n) {
                    for (std::size_t i = 0; i < n; ++i, ++next) {
                        c.input += chinese[next % chinese.size()];
                        c.expected += escaped[next % chinese.size()];
                    }
                };
                addChinese(head);
                for (std::size_t i = 0; i < words; ++i) {
                    c.input += static_cast<char16_t>(u'a' + i);
                    c.expected += static_cast<char>('a' + i);
                }
                addChinese(80 - head - words);
                cases.push_back(c);
            }
        }
    }
    ExpectEncodings(cases);
}

TEST_P(EncodePath, MatchesThePortablePathOnRandomMixedText) {
    // Runs of random kinds and lengths, so that every kind starts and ends at every place of a
    // step and of the last, shorter step: what the fast paths take a run or a whole step at a
    // time (ASCII, two- and three-byte characters) broken by what they take one unit at a time
    // (pairs, lone surrogates), with the edge values of each kind.
    if (GetParam().encode == detail::UTF8EncodeURIScalar) GTEST_SKIP() << "it is the reference";
    const std::vector<std::vector<char16_t>> kinds = {
        {u'a', u' ', u'%', 0x00, 0x7F},
        {0x80, 0xE9, 0x3A9, 0x7FF},
        {0x800, 0x4E2D, 0x3002, 0xD7FF, 0xE000, 0xFF0C, 0xFFFF},
        {0xD800, 0xD83D, 0xDBFF},  // a high half: followed by a low one three times in four
        {0xDC00, 0xDE00, 0xDFFF},  // a lone low half
    };
    std::mt19937 random(20261219);
    auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int text = 0; text < 3000; ++text) {
        const std::size_t length = text % 100 == 0 ? 4000 + below(100) : below(100);
        std::u16string input;
        while (input.size() < length) {
            // Mostly Chinese and English, as typed and pasted text is.
            const std::size_t pick = below(10);
            const auto& kind = kinds[pick < 4 ? 2 : pick < 7 ? 0 : pick - 6];
            for (std::size_t i = 0, run = 1 + below(below(2) ? 3 : 40); i < run; ++i) {
                input += kind[below(kind.size())];
                if (&kind == &kinds[3] && below(4) != 0)
                    input += static_cast<char16_t>(0xDC00 + below(0x400));
            }
        }
        const std::string expected = detail::UTF8EncodeURIScalar(input);
        const std::string out = Encode(input);
        if (out != expected) {
            const auto at = std::mismatch(out.begin(), out.end(), expected.begin(), expected.end());
            FAIL() << "text " << text << " of " << input.size() << " units: " << out.size()
                   << " bytes for " << expected.size() << ", first differing at byte "
                   << (at.first - out.begin());
        }
    }
}
