/*
 * Holds a fixed table of sites and turns a button position plus the user's input into a web
 * address. The public lookups scan the table through one shared search helper, so the table is the
 * only place where a site is described. An address is built in two stages: the record is found by
 * mode and index, then its parts are joined around whichever form of the input it asks for. The
 * caller supplies the input both as typed and already encoded, since no encoding is done here. The
 * table is constant and the functions keep no state between calls, so they can be called in any
 * order.
 */
#include "query/SiteCatalogue.h"

#include <algorithm>
#include <array>

#include "query/ModeCatalogue.h"

namespace tavrin::query {
namespace {

using enum QueryForm;

// The rows of kSites number their sites from 1, so this index never collides with a record. Only
// word lookup gives it a meaning; in the other modes index 0 finds no site.
constexpr std::int16_t kContactIndex = 0;  // element 0 of the word-lookup row

// One site a line pair: its button (caption, key, colour, left, width, tab index), then its
// address. Hosts are the services' own well-known web hosts. Only 海词 (dictionary and
// translation) and Google web search (dictionary and search) share one.
// clang-format off
constexpr std::array kSites{
    // Word lookup.
    SiteEntry{kWordLookup, 1, u"百度 F1", 1, 0x80FF80, 0, 800, 1,
              "dict.baidu.com", u"/s?wd=", RawText, ""},
    SiteEntry{kWordLookup, 2, u"谷歌 F2", 2, 0xFFFF80, 960, 800, 2,
              "www.google.com", u"/dictionary?langpair=en%7Czh-CN&q=", EncodedText, ""},
    SiteEntry{kWordLookup, 3, u"有道 F3", 3, 0x80FF80, 1920, 800, 3,
              "dict.youdao.com", u"/search?q=", EncodedText, ""},
    SiteEntry{kWordLookup, 4, u"金山 F4", 4, 0xFFFF80, 2880, 800, 4,
              "www.iciba.com", u"/", EncodedText, ""},
    SiteEntry{kWordLookup, 5, u"译典通F5", 5, 0x80FF80, 3840, 915, 5,
              "www.dreye.com.cn", u"/ews/", EncodedText, "--01--.html"},
    SiteEntry{kWordLookup, 6, u"海词 F6", 6, 0xFFFF80, 4920, 800, 6,
              "dict.cn", u"/", EncodedText, ""},
    SiteEntry{kWordLookup, 7, u"沪江 F7", 7, 0x80FF80, 5880, 800, 7,
              "dict.hjenglish.com", u"/app/w/", EncodedText, ""},
    SiteEntry{kWordLookup, 8, u"金桥 F8", 8, 0xFFFF80, 6840, 800, 8,
              "www.netat.net", u"/searchw.jsp?word=", EncodedText, ""},
    SiteEntry{kWordLookup, 9, u"词博 F9", 9, 0x80FF80, 7800, 800, 9,
              "www.cibo.cn", u"/search.php?dictkeyword=", EncodedText, ""},
    SiteEntry{kWordLookup, 10, u"剑桥F10", 10, 0xFFFF80, 8760, 800, 10,
              "dictionary.cambridge.org", u"/search/british/?q=", EncodedText, ""},
    SiteEntry{kWordLookup, 11, u"句库F11", 11, 0x80FF80, 9720, 800, 11,
              "www.jukuu.com", u"/search.php?q=", EncodedText, ""},
    SiteEntry{kWordLookup, 12, u"CNKI*F12", 12, 0xFFFF80, 10680, 915, 12,
              "dict.cnki.net", u"/dict_result.aspx?searchword=", EncodedText, ""},
    // Online translation: each opens the service's own page; the input is not sent.
    SiteEntry{kOnlineTranslation, 1, u"爱词霸 F1", 1, 0xFFC0C0, 0, 1035, 18,
              "fy.iciba.com", u"/", NoText, ""},
    SiteEntry{kOnlineTranslation, 2, u"有道 F2", 2, 0xC0FFFF, 1200, 795, 19,
              "fanyi.youdao.com", u"/translate?i=well&keyfrom=dict.top", NoText, ""},
    SiteEntry{kOnlineTranslation, 3, u"海词 F3", 3, 0xFFC0C0, 2160, 800, 20,
              "dict.cn", u"/fy/", NoText, ""},
    SiteEntry{kOnlineTranslation, 4, u"雅虎 F4", 4, 0xC0FFFF, 3120, 795, 21,
              "fanyi.cn.yahoo.com", u"/", NoText, ""},
    SiteEntry{kOnlineTranslation, 5, u"谷歌 F5", 5, 0xFFC0C0, 4080, 795, 22,
              "translate.google.com", u"/#", NoText, ""},
    SiteEntry{kOnlineTranslation, 6, u"必应 F6", 6, 0xC0FFFF, 5040, 800, 23,
              "www.microsofttranslator.com", u"/", NoText, ""},
    SiteEntry{kOnlineTranslation, 7, u"金桥 F7", 7, 0xFFC0C0, 6000, 800, 24,
              "fy.netat.net", u"/", NoText, ""},
    SiteEntry{kOnlineTranslation, 8, u"联通华建 F8", 8, 0xC0FFFF, 6960, 1155, 25,
              "www.hjtrans.com", u"/", NoText, ""},
    SiteEntry{kOnlineTranslation, 9, u"大耳朵 F9", 9, 0xFFC0C0, 8280, 1035, 26,
              "fanyi.bigear.cn", u"/", NoText, ""},
    // Search engines: 900 wide on an 840 pitch, so each button overlaps its right neighbour by 60.
    SiteEntry{kSearchEngines, 1, u"百度 F1", 1, 0xFFC0FF, 0, 900, 28,
              "www.baidu.com", u"/s?wd=", RawText, ""},
    SiteEntry{kSearchEngines, 2, u"谷歌 F2", 2, 0x80FF80, 840, 900, 29,
              "www.google.com", u"/search?hl=zh-CN&newwindow=1&safe=strict&q=", EncodedText, ""},
    SiteEntry{kSearchEngines, 3, u"必应 F3", 3, 0xFFC0FF, 1680, 900, 32,
              "cn.bing.com", u"/search?q=", EncodedText, ""},
    SiteEntry{kSearchEngines, 4, u"雅虎 F4", 4, 0x80FF80, 2520, 900, 30,
              "www.yahoo.cn", u"/s?p=", EncodedText, ""},
    SiteEntry{kSearchEngines, 5, u"搜搜 F5", 5, 0xFFC0FF, 3360, 900, 31,
              "www.soso.com", u"/q?pid=s.idx&ch=s.idx&w=", RawText, ""},
    SiteEntry{kSearchEngines, 6, u"搜狗 F6", 6, 0x80FF80, 4200, 900, 34,
              "www.sogou.com", u"/web?query=", EncodedText, ""},
    SiteEntry{kSearchEngines, 7, u"Ask F7", 7, 0xFFC0C0, 5040, 900, 35,
              "www.ask.com", u"/web?q=", EncodedText, ""},
    SiteEntry{kSearchEngines, 8, u"有道 F8", 8, 0x80FF80, 5880, 900, 33,
              "www.youdao.com", u"/search?q=", EncodedText, ""},
    SiteEntry{kSearchEngines, 9, u"新浪 F9", 9, 0xFFC0FF, 6720, 900, 37,
              "search.sina.com.cn", u"/?q=", RawText, "&c=news"},
    SiteEntry{kSearchEngines, 10, u"中搜F10", 10, 0x80FF80, 7560, 900, 36,
              "www.zhongsou.com", u"/p?v=网页&y=9&k=com&netid=&w=", RawText, ""},
    SiteEntry{kSearchEngines, 11, u"易搜F11", 11, 0xFFC0FF, 8400, 900, 39,
              "www.yisou.com", u"/s/?q=", EncodedText, ""},
    SiteEntry{kSearchEngines, 12, u"奇虎F12", 12, 0x80FF80, 9240, 900, 38,
              "www.qihoo.com", u"/wenda.php?kw=", RawText, "&ff=1&do=search&noq=q&src=nindex"},
    SiteEntry{kSearchEngines, 13, u"狗狗", kNoKey, 0xFFC0FF, 10080, 900, 27,
              "www.gougou.com", u"/search?search=", RawText, ""},
    // Literature search.
    SiteEntry{kLiteratureSearch, 1, u"文库 F1", 1, 0xFFC0FF, 0, 900, 40,
              "wenku.baidu.com", u"/search?word=", RawText, ""},
    SiteEntry{kLiteratureSearch, 2, u"豆丁 F2", 2, 0x80FF80, 840, 900, 41,
              "www.docin.com", u"/app/docsearch?fn=&searchType_banner=p&dky=", EncodedText, ""},
    SiteEntry{kLiteratureSearch, 3, u"CSDN F3", 3, 0xFFC0FF, 1680, 900, 47,
              "download.csdn.net", u"/search/", EncodedText, ""},
    SiteEntry{kLiteratureSearch, 4, u"知网 F4", 4, 0x80FF80, 2520, 900, 42,
              "epub.cnki.net",
              u"/grid2008/brief/result.aspx?&PageName=ASP.generater_searchindex_aspx&DbPrefix=SCDB"
              u"&DbCatalog=%e4%b8%ad%e5%9b%bd%e5%ad%a6%e6%9c%af%e6%96%87%e7%8c%ae%e7%bd%91%e7%bb%9c"
              u"%e5%87%ba%e7%89%88%e6%80%bb%e5%ba%93&ConfigFile=SCDB.xml&DBViewType=FullText"
              u"&db_value=CJFQ%2CCDFD%2CCMFD%2CCPFD%2CCCND%2CSCPD%2CSCSF%2CSCHF%2CSOSD%2CSNAD%2CSTJD"
              u"%2CSESD&NaviField=%E4%B8%93%E9%A2%98%E5%AD%90%E6%A0%8F%E7%9B%AE%E4%BB%A3%E7%A0%81"
              u"&orderby=relevant&txt_1_sel=%E9%A2%98%E5%90%8D&txt_1_value1=",
              EncodedText, "&sTab=quick2&navicode="},
    SiteEntry{kLiteratureSearch, 5, u"谷歌 F5", 5, 0xFFC0FF, 3360, 900, 43,
              "scholar.google.com", u"/scholar?q=", EncodedText, ""},
    SiteEntry{kLiteratureSearch, 6, u"万方 F6", 6, 0x80FF80, 4200, 900, 44,
              "s.wanfangdata.com.cn", u"/paper.aspx?f=SimpleSearch&q=", EncodedText, ""},
    SiteEntry{kLiteratureSearch, 7, u"维普 F7", 7, 0xFFC0FF, 5040, 900, 45,
              "www.cqvip.com", u"/ndoasp/Sear.asp?LT=PeriodName%3D", EncodedText, ""},
    SiteEntry{kLiteratureSearch, 8, u"超星 F8", 8, 0x80FF80, 5880, 900, 46,
              "www.sslibrary.com", u"/search.aspx?type=1&rt=2&wd=", RawText, ""},
    SiteEntry{kLiteratureSearch, 9, u"爱迪科森 F9", 9, 0xFFC0FF, 6720, 1140, 50,
              "www.libvideo.com", u"/web/search.aspx?s=%", NoText, ""},
    SiteEntry{kLiteratureSearch, 10, u"国家科技图书文献中心 F10", 10, 0x80FF80, 7800, 2340, 48,
              "www.nstl.gov.cn", u"/NSTL/facade/search/preRetrieve.do?act=toCommonRetrieve", NoText, ""},
    SiteEntry{kLiteratureSearch, 11, u"齐大图书馆 F11", 11, 0xFFFFC0, 10080, 1500, 49,
              "lib.qqhru.edu.cn", u"/opac/Login.aspx", NoText, ""},
};
// clang-format on

void AppendAscii(std::u16string& out, std::string_view ascii) {
    // Each char becomes one char16_t, which is right only for codes below 0x80: where char is
    // signed, a higher byte would widen to 0xFFxx. Hosts, suffixes and percent-escaped text meet
    // this. Text that may hold Chinese, such as pathAndQuery, is already UTF-16 and is appended
    // directly instead.
    out.append(ascii.begin(), ascii.end());
}

// Returns the first record in table order that satisfies the predicate. A second record with the
// same mode and index, or the same mode and key, would therefore be unreachable, so keep those
// pairs unique when adding sites.
template <typename Matches>
const SiteEntry* FindIf(Matches matches) {
    // A linear scan: it relies on no sorting, so the order of the records matters only to callers
    // that walk the whole table.
    auto it = std::find_if(kSites.begin(), kSites.end(), matches);
    // The pointer goes into the static table, not to a copy, so it stays valid for the whole run
    // and must not be freed.
    return it == kSites.end() ? nullptr : &*it;
}

}  // namespace

// A view of the static table, which outlives every caller; nothing is copied.
std::span<const SiteEntry> SiteCatalogue() { return kSites; }

const SiteEntry* FindSite(std::int16_t mode, std::int16_t index) {
    // Both fields must match, because indexes start again in each mode: index 1 is a different
    // site in each of the four rows.
    return FindIf([&](const SiteEntry& e) { return e.mode == mode && e.index == index; });
}

const SiteEntry* SiteForKey(std::int16_t mode, std::int16_t keyNumber) {
    // Without this test, key number 0 in the search-engine mode would match 狗狗, the record whose
    // key is kNoKey, and open a site that is meant to have no key.
    if (keyNumber == kNoKey) return nullptr;
    // Matches on the key, not the index. The two agree for most records, but 狗狗 has index 13 and
    // no key, so one cannot stand in for the other.
    return FindIf([&](const SiteEntry& e) { return e.mode == mode && e.key == keyNumber; });
}

std::u16string SiteAddressOf(const SiteEntry& site, std::u16string_view rawText,
                             std::string_view encodedText) {
    std::u16string address;
    // Counts the input only in the form this site takes. Each char of the encoded form becomes one
    // UTF-16 unit, so its size can be added to the others as it is.
    const std::size_t input = site.form == RawText       ? rawText.size()
                              : site.form == EncodedText ? encodedText.size()
                                                         : 0;
    address.reserve(7 + site.host.size() + site.pathAndQuery.size() + input + site.suffix.size());
    AppendAscii(address, "http://");
    AppendAscii(address, site.host);
    address += site.pathAndQuery;
    switch (site.form) {
        // Goes in unit for unit, so Chinese characters stay as they are in the address.
        case RawText: address += rawText; break;
        case EncodedText: AppendAscii(address, encodedText); break;
        case NoText: break;
    }
    // Appended whatever the form; the NoText records all have an empty suffix, so their address
    // ends with the path and query.
    AppendAscii(address, site.suffix);
    return address;
}

SiteLookup SiteAddress(std::int16_t mode, std::int16_t index, std::u16string_view rawText,
                       std::string_view encodedText) {
    // Must come before the table search: the contact button has no record, so FindSite would
    // return nullptr and the button would be reported as doing nothing.
    if (mode == kWordLookup && index == kContactIndex) return {SiteLookup::Kind::Contact, {}};
    const SiteEntry* site = FindSite(mode, index);
    // The default SiteLookup has Kind::Nothing and an empty address. Negative or too large indexes
    // and unknown modes end here too, so callers need no range check beforehand.
    if (site == nullptr) return {};
    return {SiteLookup::Kind::Address, SiteAddressOf(*site, rawText, encodedText)};
}

}  // namespace tavrin::query
