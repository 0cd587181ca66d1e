/*
 * Checks the web address, contact action or nothing that SiteAddress returns for a mode, an index
 * and the user's input, given both as typed and percent-encoded. The expected results stand in one
 * table, Rows(), which holds each address written out in full for a sample input and for an empty
 * one. Most tests walk that table through AddressOf, which also checks that the result is an
 * address, and derive other expectations by replacing the sample input inside a row. Further tests
 * compare the table's keys with SiteCatalogue and probe keys that have no row. The tests share
 * only constant data, so they can run in any order.
 */
#include "query/SiteCatalogue.h"
#include "query/UTF8EncodeURI.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using tavrin::query::QueryForm;
using tavrin::query::SiteAddress;
using tavrin::query::SiteCatalogue;
using tavrin::query::SiteEntry;
using namespace std::literals;

namespace {

// A typed input with Chinese, a space and the two characters that mean something in an address.
constexpr std::u16string_view kTyped = u"中 a&b#c";
// Only the first character differs from kTyped: U+4E2D is E4 B8 AD in UTF-8, while the space, "&"
// and "#" stay as they are. Neither constant occurs inside the other, so finding one of them in an
// address tells which of the two inputs the row took.
constexpr std::string_view kTypedEncoded = "%E4%B8%AD a&b#c";

// The escapes mix lower-case and upper-case hex digits. Addresses are compared character by
// character, so the case must stay as written here. The text ends in "txt_1_value1=", directly
// before the place of the input.
const std::u16string kCnkiPath =
    u"/grid2008/brief/result.aspx?&PageName=ASP.generater_searchindex_aspx&DbPrefix=SCDB&DbCatalog="
    u"%e4%b8%ad%e5%9b%bd%e5%ad%a6%e6%9c%af%e6%96%87%e7%8c%ae%e7%bd%91%e7%bb%9c%e5%87%ba%e7%89%88%e6"
    u"%80%bb%e5%ba%93&ConfigFile=SCDB.xml&DBViewType=FullText&db_value=CJFQ%2CCDFD%2CCMFD%2CCPFD%2C"
    u"CCND%2CSCPD%2CSCSF%2CSCHF%2CSOSD%2CSNAD%2CSTJD%2CSESD&NaviField=%E4%B8%93%E9%A2%98%E5%AD%90%"
    u"E6"
    u"%A0%8F%E7%9B%AE%E4%BB%A3%E7%A0%81&orderby=relevant&txt_1_sel=%E9%A2%98%E5%90%8D&txt_1_"
    u"value1=";

// One expected result: the key and the two whole addresses. A row that takes no input has the same
// text in both, as {1, 1} does.
struct Row {
    std::int16_t mode;
    std::int16_t index;
    std::u16string typed;  // the address for kTyped
    std::u16string empty;  // the address for the empty input
};

// Input appears in three ways: as typed in 9 rows such as {0, 1}, encoded in 24 such as {0, 3},
// and not at all in 12, which are the whole of mode 1 and {4, 9} to {4, 11}. Mode 2 has no rows. A
// row added here also changes the counts of 45, and perhaps that of 9, which the tests expect.
const std::vector<Row>& Rows() {
    // Built on the first call, which comes from a running test, so kCnkiPath is already
    // initialised by then.
    static const std::vector<Row> rows{
        {0, 1, u"http://dict.baidu.com/s?wd=中 a&b#c", u"http://dict.baidu.com/s?wd="},
        {0, 2, u"http://www.google.com/dictionary?langpair=en%7Czh-CN&q=%E4%B8%AD a&b#c",
         u"http://www.google.com/dictionary?langpair=en%7Czh-CN&q="},
        {0, 3, u"http://dict.youdao.com/search?q=%E4%B8%AD a&b#c",
         u"http://dict.youdao.com/search?q="},
        {0, 4, u"http://www.iciba.com/%E4%B8%AD a&b#c", u"http://www.iciba.com/"},
        {0, 5, u"http://www.dreye.com.cn/ews/%E4%B8%AD a&b#c--01--.html",
         u"http://www.dreye.com.cn/ews/--01--.html"},
        {0, 6, u"http://dict.cn/%E4%B8%AD a&b#c", u"http://dict.cn/"},
        {0, 7, u"http://dict.hjenglish.com/app/w/%E4%B8%AD a&b#c",
         u"http://dict.hjenglish.com/app/w/"},
        {0, 8, u"http://www.netat.net/searchw.jsp?word=%E4%B8%AD a&b#c",
         u"http://www.netat.net/searchw.jsp?word="},
        {0, 9, u"http://www.cibo.cn/search.php?dictkeyword=%E4%B8%AD a&b#c",
         u"http://www.cibo.cn/search.php?dictkeyword="},
        {0, 10, u"http://dictionary.cambridge.org/search/british/?q=%E4%B8%AD a&b#c",
         u"http://dictionary.cambridge.org/search/british/?q="},
        {0, 11, u"http://www.jukuu.com/search.php?q=%E4%B8%AD a&b#c",
         u"http://www.jukuu.com/search.php?q="},
        {0, 12, u"http://dict.cnki.net/dict_result.aspx?searchword=%E4%B8%AD a&b#c",
         u"http://dict.cnki.net/dict_result.aspx?searchword="},

        {1, 1, u"http://fy.iciba.com/", u"http://fy.iciba.com/"},
        {1, 2, u"http://fanyi.youdao.com/translate?i=well&keyfrom=dict.top",
         u"http://fanyi.youdao.com/translate?i=well&keyfrom=dict.top"},
        {1, 3, u"http://dict.cn/fy/", u"http://dict.cn/fy/"},
        {1, 4, u"http://fanyi.cn.yahoo.com/", u"http://fanyi.cn.yahoo.com/"},
        {1, 5, u"http://translate.google.com/#", u"http://translate.google.com/#"},
        {1, 6, u"http://www.microsofttranslator.com/", u"http://www.microsofttranslator.com/"},
        {1, 7, u"http://fy.netat.net/", u"http://fy.netat.net/"},
        {1, 8, u"http://www.hjtrans.com/", u"http://www.hjtrans.com/"},
        {1, 9, u"http://fanyi.bigear.cn/", u"http://fanyi.bigear.cn/"},

        {3, 1, u"http://www.baidu.com/s?wd=中 a&b#c", u"http://www.baidu.com/s?wd="},
        {3, 2, u"http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q=%E4%B8%AD a&b#c",
         u"http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q="},
        {3, 3, u"http://cn.bing.com/search?q=%E4%B8%AD a&b#c", u"http://cn.bing.com/search?q="},
        {3, 4, u"http://www.yahoo.cn/s?p=%E4%B8%AD a&b#c", u"http://www.yahoo.cn/s?p="},
        {3, 5, u"http://www.soso.com/q?pid=s.idx&ch=s.idx&w=中 a&b#c",
         u"http://www.soso.com/q?pid=s.idx&ch=s.idx&w="},
        {3, 6, u"http://www.sogou.com/web?query=%E4%B8%AD a&b#c",
         u"http://www.sogou.com/web?query="},
        {3, 7, u"http://www.ask.com/web?q=%E4%B8%AD a&b#c", u"http://www.ask.com/web?q="},
        {3, 8, u"http://www.youdao.com/search?q=%E4%B8%AD a&b#c",
         u"http://www.youdao.com/search?q="},
        {3, 9, u"http://search.sina.com.cn/?q=中 a&b#c&c=news",
         u"http://search.sina.com.cn/?q=&c=news"},
        {3, 10, u"http://www.zhongsou.com/p?v=网页&y=9&k=com&netid=&w=中 a&b#c",
         u"http://www.zhongsou.com/p?v=网页&y=9&k=com&netid=&w="},
        {3, 11, u"http://www.yisou.com/s/?q=%E4%B8%AD a&b#c", u"http://www.yisou.com/s/?q="},
        {3, 12, u"http://www.qihoo.com/wenda.php?kw=中 a&b#c&ff=1&do=search&noq=q&src=nindex",
         u"http://www.qihoo.com/wenda.php?kw=&ff=1&do=search&noq=q&src=nindex"},
        {3, 13, u"http://www.gougou.com/search?search=中 a&b#c",
         u"http://www.gougou.com/search?search="},

        {4, 1, u"http://wenku.baidu.com/search?word=中 a&b#c",
         u"http://wenku.baidu.com/search?word="},
        {4, 2, u"http://www.docin.com/app/docsearch?fn=&searchType_banner=p&dky=%E4%B8%AD a&b#c",
         u"http://www.docin.com/app/docsearch?fn=&searchType_banner=p&dky="},
        {4, 3, u"http://download.csdn.net/search/%E4%B8%AD a&b#c",
         u"http://download.csdn.net/search/"},
        {4, 4, u"http://epub.cnki.net"s + kCnkiPath + u"%E4%B8%AD a&b#c&sTab=quick2&navicode=",
         u"http://epub.cnki.net"s + kCnkiPath + u"&sTab=quick2&navicode="},
        {4, 5, u"http://scholar.google.com/scholar?q=%E4%B8%AD a&b#c",
         u"http://scholar.google.com/scholar?q="},
        {4, 6, u"http://s.wanfangdata.com.cn/paper.aspx?f=SimpleSearch&q=%E4%B8%AD a&b#c",
         u"http://s.wanfangdata.com.cn/paper.aspx?f=SimpleSearch&q="},
        {4, 7, u"http://www.cqvip.com/ndoasp/Sear.asp?LT=PeriodName%3D%E4%B8%AD a&b#c",
         u"http://www.cqvip.com/ndoasp/Sear.asp?LT=PeriodName%3D"},
        {4, 8, u"http://www.sslibrary.com/search.aspx?type=1&rt=2&wd=中 a&b#c",
         u"http://www.sslibrary.com/search.aspx?type=1&rt=2&wd="},
        {4, 9, u"http://www.libvideo.com/web/search.aspx?s=%",
         u"http://www.libvideo.com/web/search.aspx?s=%"},
        {4, 10, u"http://www.nstl.gov.cn/NSTL/facade/search/preRetrieve.do?act=toCommonRetrieve",
         u"http://www.nstl.gov.cn/NSTL/facade/search/preRetrieve.do?act=toCommonRetrieve"},
        {4, 11, u"http://lib.qqhru.edu.cn/opac/Login.aspx",
         u"http://lib.qqhru.edu.cn/opac/Login.aspx"},
    };
    return rows;
}

// Uses EXPECT rather than ASSERT because the fatal form needs a function returning void. After a
// failure the address is still returned and the caller's own comparison runs too.
std::u16string AddressOf(std::int16_t mode, std::int16_t index, std::u16string_view raw,
                         std::string_view encoded) {
    const auto site = SiteAddress(mode, index, raw, encoded);
    EXPECT_TRUE(site.IsAddress()) << mode << "/" << index;
    return site.address;
}

// Turns each char into one UTF-16 unit without decoding, so it is right for ASCII only. Host names
// and encoded input meet that, since the encoder writes other characters as "%" and hex digits.
std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

std::string Trace(std::int16_t mode, std::int16_t index) {
    return "mode " + std::to_string(mode) + " index " + std::to_string(index);
}

}  // namespace

TEST(SiteAddress, BuildsTheFullAddressOfEveryRowForTypedAndEmptyInput) {
    // Stops the test if the table lost or gained a row; the loop alone would pass on a shorter
    // table.
    ASSERT_EQ(Rows().size(), 45u);
    for (const Row& row : Rows()) {
        SCOPED_TRACE(Trace(row.mode, row.index));
        EXPECT_EQ(AddressOf(row.mode, row.index, kTyped, kTypedEncoded), row.typed);
        EXPECT_EQ(AddressOf(row.mode, row.index, u"", ""), row.empty);
    }
}

// Checks which argument each row reads by passing two unrelated markers and putting the same
// markers into the expected address.
TEST(SiteAddress, TakesTheInputOnlyFromTheArgumentOfTheRowsForm) {
    // Raw and encoded text that cannot be told apart by encoding: a row that re-derived one
    // from the other, or took the wrong one, shows here.
    for (const Row& row : Rows()) {
        SCOPED_TRACE(Trace(row.mode, row.index));
        std::u16string expected = row.typed;
        // {0, 3} turns from "?q=%E4%B8%AD a&b#c" into "?q=ENCODED", and {0, 1} from "?wd=中 a&b#c"
        // into "?wd=RAW". A row without input matches neither search and must come out unchanged.
        if (auto at = expected.find(Widen(kTypedEncoded)); at != std::u16string::npos)
            expected.replace(at, kTypedEncoded.size(), u"ENCODED");
        else if (auto at2 = expected.find(kTyped); at2 != std::u16string::npos)
            expected.replace(at2, kTyped.size(), u"RAW");
        EXPECT_EQ(AddressOf(row.mode, row.index, u"RAW", "ENCODED"), expected);
    }
}

// Comparing the keys as sets fails on a row missing from either side, whatever the order of the
// rows.
TEST(SiteAddress, CoversExactlyTheCatalogueRows) {
    std::set<std::pair<int, int>> listed;
    for (const Row& row : Rows()) listed.insert({row.mode, row.index});
    std::set<std::pair<int, int>> catalogue;
    for (const SiteEntry& e : SiteCatalogue()) catalogue.insert({e.mode, e.index});
    EXPECT_EQ(catalogue, listed);
    // The sets drop duplicates, so a catalogue of 46 entries with one key repeated would still
    // compare equal above; the size shows it.
    EXPECT_EQ(SiteCatalogue().size(), 45u);  // no row twice
}

// The contact result must come with an empty address, whether or not anything was typed.
TEST(SiteAddress, GivesTheContactActionForDictionaryIndexZeroOnly) {
    for (std::u16string_view input : {u""sv, kTyped}) {
        const auto site = SiteAddress(0, 0, input, tavrin::query::UTF8EncodeURI(input));
        EXPECT_TRUE(site.IsContact());
        EXPECT_TRUE(site.address.empty());
    }
}

TEST(SiteAddress, GivesNothingForEveryKeyWithoutARow) {
    // The keys sit at the edges of the table: the unused mode 2, index 0 outside mode 0, the index
    // one past the last of each used mode (13, 10, 14 and 12), negative values, the modes next to
    // the used range, and the limits of the 16-bit type.
    const std::vector<std::pair<std::int16_t, std::int16_t>> named{
        {2, 0},  {2, 1},  {2, 5},        {2, 12},       {2, 13},       {0, 13},
        {1, 0},  {3, 0},  {4, 0},        {1, 10},       {3, 14},       {4, 12},
        {0, -1}, {1, -1}, {3, -1},       {4, -1},       {-1, 0},       {-1, 1},
        {5, 0},  {5, 1},  {0, SHRT_MAX}, {0, SHRT_MIN}, {SHRT_MIN, 1}, {SHRT_MAX, 1},
    };
    for (auto [mode, index] : named) {
        SCOPED_TRACE(Trace(mode, index));
        EXPECT_TRUE(SiteAddress(mode, index, kTyped, kTypedEncoded).IsNothing());
    }

    // And across a wide band of keys: an address exactly where the table has a row, the contact
    // action at mode 0 index 0 alone.
    std::set<std::pair<int, int>> listed{{0, 0}};
    // The set starts with {0, 0} because that key gives the contact action, which is not nothing
    // although the table has no row for it.
    for (const Row& row : Rows()) listed.insert({row.mode, row.index});
    // The band holds 11 modes by 24 indexes, 264 keys. Of these, 45 give an address, one gives the
    // contact action and the other 218 give nothing.
    for (std::int16_t mode = -3; mode <= 7; ++mode) {
        for (std::int16_t index = -3; index <= 20; ++index) {
            SCOPED_TRACE(Trace(mode, index));
            const auto site = SiteAddress(mode, index, kTyped, kTypedEncoded);
            EXPECT_EQ(site.IsNothing(), !listed.contains({mode, index}));
            EXPECT_EQ(site.IsContact(), mode == 0 && index == 0);
            // Ties the kind of result to its text: an address result is not empty, and the other
            // two kinds carry no text.
            EXPECT_EQ(site.IsAddress(), !site.address.empty());
        }
    }
}

// Guards against converting a whole address instead of the input alone. Decoding would turn "%7C"
// into "|", and encoding would turn "网页" into "%E7%BD%91%E9%A1%B5".
TEST(SiteAddress, KeepsTheFixedTextOfARowAsWritten) {
    struct Piece {
        std::int16_t mode, index;
        std::u16string_view text;
    };
    for (const Piece& p :
         {Piece{0, 2, u"langpair=en%7Czh-CN&q="}, Piece{4, 7, u"LT=PeriodName%3D"},
          Piece{3, 10, u"/p?v=网页&y=9"}, Piece{1, 2, u"?i=well&keyfrom=dict.top"}}) {
        SCOPED_TRACE(Trace(p.mode, p.index));
        EXPECT_NE(AddressOf(p.mode, p.index, kTyped, kTypedEncoded).find(p.text),
                  std::u16string::npos);
    }
}

// Compares the whole address because the input "%&sTab=" itself contains the start of the suffix,
// so a search for the suffix could stop at the wrong place.
TEST(SiteAddress, PutsTheEncodedInputOfTheCnkiRowBetweenItsLiteralAndSuffix) {
    const std::u16string prefix = u"http://epub.cnki.net"s + kCnkiPath;
    for (std::u16string_view input : {u""sv, kTyped, u"单词 word"sv, u"%&sTab="sv}) {
        const std::string encoded = tavrin::query::UTF8EncodeURI(input);
        SCOPED_TRACE(encoded);
        const std::u16string address = AddressOf(4, 4, input, encoded);
        EXPECT_EQ(address, prefix + Widen(encoded) + u"&sTab=quick2&navicode=");
        EXPECT_TRUE(address.starts_with(prefix));
        // Spells out the parameter name in front of the input, so the check does not rest on
        // kCnkiPath alone: the equality above would also hold if the constant and the row had both
        // lost that ending.
        EXPECT_TRUE(
            address.ends_with(u"txt_1_value1="s + Widen(encoded) + u"&sTab=quick2&navicode="));
    }
}

TEST(SiteAddress, GivesTheSameAddressWhateverTheInputForRowsWithoutText) {
    // Has 2^20 units, each encoded as nine characters, so a row that let either argument in would
    // grow visibly. The vector below holds only views, so this string must outlive it.
    const std::u16string megabyte(1u << 20, u'字');
    const std::vector<std::u16string_view> inputs{u"", kTyped, u"%", u"http://example.org/",
                                                  megabyte};
    // Every translation row, and the last three literature rows.
    std::vector<std::pair<std::int16_t, std::int16_t>> keys{{4, 9}, {4, 10}, {4, 11}};
    for (std::int16_t index = 1; index <= 9; ++index) keys.push_back({1, index});
    for (auto [mode, index] : keys) {
        SCOPED_TRACE(Trace(mode, index));
        // The result for empty input is the baseline. This test shows only that the address does
        // not vary; its actual text is compared with the table elsewhere.
        const std::u16string empty = AddressOf(mode, index, u"", "");
        for (std::u16string_view input : inputs)
            EXPECT_EQ(AddressOf(mode, index, input, tavrin::query::UTF8EncodeURI(input)), empty);
    }
}

// Input added after the final "%" would change its meaning: "25" would make it "%25", the escape
// for a percent sign. The address would then no longer end in "%", and the check would fail.
TEST(SiteAddress, EndsTheLibvideoRowInItsLonePercentWhateverTheInput) {
    for (std::u16string_view input : {u""sv, kTyped, u"%41"sv, u"25"sv}) {
        const std::u16string address = AddressOf(4, 9, input, tavrin::query::UTF8EncodeURI(input));
        EXPECT_TRUE(address.ends_with(u"/web/search.aspx?s=%"));
    }
}

// Raw rows must copy the input unit by unit, with no escaping, cutting at a NUL or repair of half
// a surrogate pair.
TEST(SiteAddress, PassesAMegabyteOfRawInputToRawRowsUnchanged) {
    // Chinese, spaces, "&", "#", "%" and "?", NUL and control characters, a lone surrogate.
    const std::u16string chunk = u"中文 a&b#c%20+?=/\0\t\r\n\x7F\xD800单"s;
    // Grows by whole chunks, so it ends at or just over 2^20 units and never in the middle of a
    // chunk.
    std::u16string raw;
    while (raw.size() < (1u << 20)) raw += chunk;
    int rawRows = 0;
    for (const Row& row : Rows()) {
        // Encoded rows hold "%E4%B8%AD" in place of "中", so they do not match and are skipped
        // along with the rows that take no input.
        if (row.typed.find(kTyped) == std::u16string::npos) continue;  // not a raw row
        ++rawRows;
        SCOPED_TRACE(Trace(row.mode, row.index));
        std::u16string expected = row.typed;
        expected.replace(expected.find(kTyped), kTyped.size(), raw);
        // EXPECT_TRUE on the comparison keeps a mismatch from printing megabytes; the trace names
        // the row instead.
        EXPECT_TRUE(AddressOf(row.mode, row.index, raw, "unused") == expected);
    }
    // Without the count, a search that matched no row would skip them all and the test would pass
    // having checked nothing.
    EXPECT_EQ(rawRows, 9);
}

// The literals carry the s suffix so that their length includes what follows the NUL; read as C
// strings they would end after "a".
TEST(SiteAddress, PassesNulAndControlCharactersOfTheEncodedInputThrough) {
    const std::u16string raw = u"a\0b\t\x01\x1F\x7F"s;
    const std::string encoded = tavrin::query::UTF8EncodeURI(raw);
    // Fixes the precondition first: if the encoder altered these characters, the address checks
    // below would fail for a reason outside SiteAddress.
    ASSERT_EQ(encoded, "a\0b\t\x01\x1F\x7F"s);
    EXPECT_EQ(AddressOf(0, 3, raw, encoded),
              u"http://dict.youdao.com/search?q=a\0b\t\x01\x1F\x7F"s);
    // The suffix after the input must survive as well, which building the address through a
    // NUL-terminated string would lose.
    EXPECT_EQ(AddressOf(0, 5, raw, encoded),
              u"http://www.dreye.com.cn/ews/a\0b\t\x01\x1F\x7F--01--.html"s);
    // This row takes the raw argument, so the same characters are checked on that way in too.
    EXPECT_EQ(AddressOf(3, 9, raw, encoded),
              u"http://search.sina.com.cn/?q=a\0b\t\x01\x1F\x7F&c=news"s);
}

// Groups the catalogue's keys by host and expects just two hosts with more than one row.
TEST(SiteCatalogue, GivesEveryRowAPlainHostOfItsOwnButTheTwoSharedPairs) {
    std::map<std::string_view, std::set<std::pair<int, int>>> rowsByHost;
    for (const SiteEntry& e : SiteCatalogue()) {
        SCOPED_TRACE(Trace(e.mode, e.index));
        // A bare host name: lower-case labels of letters, digits and hyphens, at least two.
        ASSERT_FALSE(e.host.empty());
        EXPECT_NE(e.host.find('.'), std::string_view::npos);
        // Reading the first and last character needs a non-empty host, which the fatal check above
        // ensures. Together with the search for ".." these two checks rule out empty labels.
        EXPECT_NE(e.host.front(), '.');
        EXPECT_NE(e.host.back(), '.');
        EXPECT_EQ(e.host.find(".."), std::string_view::npos);
        for (char c : e.host)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')
                << e.host;
        EXPECT_TRUE(e.pathAndQuery.starts_with(u"/"));
        // The "/" after the host matters: without it, a longer host that merely begins with this
        // one would pass.
        EXPECT_TRUE(AddressOf(e.mode, e.index, kTyped, kTypedEncoded)
                        .starts_with(u"http://"s + Widen(e.host) + u"/"));
        rowsByHost[e.host].insert({e.mode, e.index});
    }
    std::set<std::set<std::pair<int, int>>> shared;
    for (const auto& [host, rows] : rowsByHost)
        if (rows.size() > 1) shared.insert(rows);
    const std::set<std::set<std::pair<int, int>>> expected{{{0, 6}, {1, 3}}, {{0, 2}, {3, 2}}};
    EXPECT_EQ(shared, expected);
}
