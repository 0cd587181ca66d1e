// What each function key and Enter open in each mode, as a caller outside the window asks it.
#include "query/ModeCatalogue.h"
#include "query/SiteCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using tavrin::query::EnterAddress;
using tavrin::query::FindMode;
using tavrin::query::kNoKey;
using tavrin::query::SiteAddressOf;
using tavrin::query::SiteCatalogue;
using tavrin::query::SiteEntry;
using tavrin::query::SiteForKey;
using namespace std::literals;

namespace {

// Chinese and a space: the raw form keeps both, the encoded form escapes the Chinese only.
constexpr std::u16string_view kRaw = u"中 a";
// The UTF-8 bytes of 中 (U+4E2D) are E4 B8 AD. The tests pass this form in beside kRaw and nothing
// here derives one from the other, so a change to either text needs the other, and the addresses
// in the table, changed by hand.
constexpr std::string_view kEncoded = "%E4%B8%AD a";

// One mode's expected answers, shared by the function key test and the Enter test so that both
// walk the same modes.
struct ModeKeys {
    std::int16_t mode;
    // Counted from zero, so Fn is at keys[n - 1]. An empty initialiser, as in mode 2, leaves all
    // twelve null: no function key opens anything there.
    std::array<const char16_t*, 12> keys;  // what F1 ... F12 open; nullptr: nothing
    // Written out in full and not as a key number, because mode 2 has no key to point to: Enter
    // there gives the typed text itself. In mode 0 it equals the F5 address, in modes 1, 3 and 4
    // the F1 address.
    const char16_t* enter;                 // what Enter opens
};

// Each address also pins which form of the query its site receives: "中 a" means the raw text,
// "%E4%B8%AD a" the encoded one. An address with neither, such as those of mode 1, does not depend
// on the query. Swapping the two forms for a site therefore fails its row.
const ModeKeys kModeKeys[] = {
    {0,
     {u"http://dict.baidu.com/s?wd=中 a",
      u"http://www.google.com/dictionary?langpair=en%7Czh-CN&q=%E4%B8%AD a",
      u"http://dict.youdao.com/search?q=%E4%B8%AD a", u"http://www.iciba.com/%E4%B8%AD a",
      u"http://www.dreye.com.cn/ews/%E4%B8%AD a--01--.html", u"http://dict.cn/%E4%B8%AD a",
      u"http://dict.hjenglish.com/app/w/%E4%B8%AD a",
      u"http://www.netat.net/searchw.jsp?word=%E4%B8%AD a",
      u"http://www.cibo.cn/search.php?dictkeyword=%E4%B8%AD a",
      u"http://dictionary.cambridge.org/search/british/?q=%E4%B8%AD a",
      u"http://www.jukuu.com/search.php?q=%E4%B8%AD a",
      u"http://dict.cnki.net/dict_result.aspx?searchword=%E4%B8%AD a"},
     u"http://www.dreye.com.cn/ews/%E4%B8%AD a--01--.html"},
    {1,
     {u"http://fy.iciba.com/", u"http://fanyi.youdao.com/translate?i=well&keyfrom=dict.top",
      u"http://dict.cn/fy/", u"http://fanyi.cn.yahoo.com/", u"http://translate.google.com/#",
      u"http://www.microsofttranslator.com/", u"http://fy.netat.net/", u"http://www.hjtrans.com/",
      u"http://fanyi.bigear.cn/", nullptr, nullptr, nullptr},
     u"http://fy.iciba.com/"},
    {2, {}, u"中 a"},
    {3,
     {u"http://www.baidu.com/s?wd=中 a",
      u"http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q=%E4%B8%AD a",
      u"http://cn.bing.com/search?q=%E4%B8%AD a", u"http://www.yahoo.cn/s?p=%E4%B8%AD a",
      u"http://www.soso.com/q?pid=s.idx&ch=s.idx&w=中 a",
      u"http://www.sogou.com/web?query=%E4%B8%AD a", u"http://www.ask.com/web?q=%E4%B8%AD a",
      u"http://www.youdao.com/search?q=%E4%B8%AD a", u"http://search.sina.com.cn/?q=中 a&c=news",
      u"http://www.zhongsou.com/p?v=网页&y=9&k=com&netid=&w=中 a",
      u"http://www.yisou.com/s/?q=%E4%B8%AD a",
      u"http://www.qihoo.com/wenda.php?kw=中 a&ff=1&do=search&noq=q&src=nindex"},
     u"http://www.baidu.com/s?wd=中 a"},
    {4,
     {u"http://wenku.baidu.com/search?word=中 a",
      u"http://www.docin.com/app/docsearch?fn=&searchType_banner=p&dky=%E4%B8%AD a",
      u"http://download.csdn.net/search/%E4%B8%AD a",
      u"http://epub.cnki.net/grid2008/brief/result.aspx?&PageName=ASP.generater_searchindex_aspx"
      u"&DbPrefix=SCDB&DbCatalog=%e4%b8%ad%e5%9b%bd%e5%ad%a6%e6%9c%af%e6%96%87%e7%8c%ae%e7%bd%91"
      u"%e7%bb%9c%e5%87%ba%e7%89%88%e6%80%bb%e5%ba%93&ConfigFile=SCDB.xml&DBViewType=FullText"
      u"&db_value=CJFQ%2CCDFD%2CCMFD%2CCPFD%2CCCND%2CSCPD%2CSCSF%2CSCHF%2CSOSD%2CSNAD%2CSTJD%2CSESD"
      u"&NaviField=%E4%B8%93%E9%A2%98%E5%AD%90%E6%A0%8F%E7%9B%AE%E4%BB%A3%E7%A0%81&orderby=relevant"
      u"&txt_1_sel=%E9%A2%98%E5%90%8D&txt_1_value1=%E4%B8%AD a&sTab=quick2&navicode=",
      u"http://scholar.google.com/scholar?q=%E4%B8%AD a",
      u"http://s.wanfangdata.com.cn/paper.aspx?f=SimpleSearch&q=%E4%B8%AD a",
      u"http://www.cqvip.com/ndoasp/Sear.asp?LT=PeriodName%3D%E4%B8%AD a",
      u"http://www.sslibrary.com/search.aspx?type=1&rt=2&wd=中 a",
      u"http://www.libvideo.com/web/search.aspx?s=%",
      u"http://www.nstl.gov.cn/NSTL/facade/search/preRetrieve.do?act=toCommonRetrieve",
      u"http://lib.qqhru.edu.cn/opac/Login.aspx", nullptr},
     u"http://wenku.baidu.com/search?word=中 a"},
};

}  // namespace

// Asks for all sixty pairs of five modes and twelve keys, so a key that gains a site where the
// table has null fails just as a wrong address does.
TEST(ModeCatalogue, EachFunctionKeyOpensItsSiteOrNothingInEachMode) {
    for (const ModeKeys& m : kModeKeys) {
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE("mode " + std::to_string(m.mode) + " F" + std::to_string(n));
            const SiteEntry* site = SiteForKey(m.mode, static_cast<std::int16_t>(n));
            const char16_t* expected = m.keys[n - 1];
            // Null has to be split off first: there is no site to build an address from, and no
            // expected text to compare with.
            if (expected == nullptr) {
                EXPECT_EQ(site, nullptr);
            } else {
                // Fatal, because the next line dereferences the pointer.
                ASSERT_NE(site, nullptr);
                EXPECT_EQ(SiteAddressOf(*site, kRaw, kEncoded), expected);
            }
        }
    }
}

TEST(ModeCatalogue, EnterOpensTheModesDefault) {
    for (const ModeKeys& m : kModeKeys) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        const auto opened = EnterAddress(m.mode, kRaw, kEncoded);
        // The address is read only once the result is known to hold one. A failure here ends the
        // test, so the modes after it are not tried.
        ASSERT_TRUE(opened.IsAddress());
        EXPECT_EQ(opened.address, m.enter);
    }
}

// Mode 2 has no site to fill in, so nothing may be trimmed, escaped or completed. An empty text
// and one of blanks still count as an address and not as nothing.
TEST(ModeCatalogue, EnterInWebBrowsingKeepsTheTextExactlyAsTyped) {
    for (std::u16string_view typed : {u""sv, u"   "sv, u"example.org/a b?x=中"sv}) {
        // The encoded argument is a different word on purpose: if mode 2 used it, the comparison
        // below would fail.
        const auto opened = EnterAddress(2, typed, "ignored");
        ASSERT_TRUE(opened.IsAddress());
        EXPECT_EQ(opened.address, typed);
    }
}

TEST(ModeCatalogue, NoModeAndKeysOutsideF1ToF12OpenNothing) {
    // The values just below and just above the modes 0 to 4, and the smallest 16-bit number. F1 is
    // asked for below because it has a site in each mode but 2, so a null answer comes from the
    // mode and not from the key.
    for (std::int16_t mode : {-1, 5, -32768}) {
        EXPECT_TRUE(EnterAddress(mode, kRaw, kEncoded).IsNothing()) << mode;
        EXPECT_EQ(FindMode(mode), nullptr) << mode;
        EXPECT_EQ(SiteForKey(mode, 1), nullptr) << mode;
    }
    for (std::int16_t mode = 0; mode <= 4; ++mode)
        for (std::int16_t n : {0, -1, 13, 14, -32768, 32767})
            EXPECT_EQ(SiteForKey(mode, n), nullptr) << "mode " << mode << " n " << n;
}

// A key and the button labelled with it open the same site, so a caption names its key.
TEST(SiteCatalogue, EveryCaptionEndsInTheKeyThatOpensItsSite) {
    int withoutKey = 0;
    for (const SiteEntry& e : SiteCatalogue()) {
        SCOPED_TRACE(std::to_string(e.mode) + "/" + std::to_string(e.index));
        if (e.key == kNoKey) {
            ++withoutKey;
            // The entry without a key may hold no F at all, so its caption cannot promise a key
            // that does nothing.
            EXPECT_EQ(e.caption.find(u'F'), std::u16string_view::npos);
            continue;
        }
        // The F is part of the compared ending, so a caption ending in F11 does not pass for key
        // 1. Copying char by char into UTF-16 works because the label is plain ASCII.
        const std::string label = "F" + std::to_string(e.key);
        EXPECT_TRUE(e.caption.ends_with(std::u16string(label.begin(), label.end())));
    }
    EXPECT_EQ(withoutKey, 1);  // 狗狗
}
