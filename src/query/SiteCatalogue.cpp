#include "query/SiteCatalogue.h"

#include <algorithm>
#include <array>

namespace tavrin::query {
namespace {

using enum QueryForm;

// Hosts are the services' own well-known web hosts. Only 海词 (dictionary and translation) and
// Google web search (dictionary and search) share one; every other row has a host of its own.
constexpr std::array kSites{
    // Word lookup.
    SiteEntry{0, 1, "Baidu dictionary", "dict.baidu.com", u"/s?wd=", RawText, ""},
    SiteEntry{0, 2, "Google dictionary, English to Chinese", "www.google.com",
              u"/dictionary?langpair=en%7Czh-CN&q=", EncodedText, ""},
    SiteEntry{0, 3, "Youdao dictionary", "dict.youdao.com", u"/search?q=", EncodedText, ""},
    SiteEntry{0, 4, "Kingsoft iCIBA dictionary", "www.iciba.com", u"/", EncodedText, ""},
    SiteEntry{0, 5, "Dr.eye dictionary", "www.dreye.com.cn", u"/ews/", EncodedText, "--01--.html"},
    SiteEntry{0, 6, "Dict.cn dictionary", "dict.cn", u"/", EncodedText, ""},
    SiteEntry{0, 7, "Hujiang dictionary", "dict.hjenglish.com", u"/app/w/", EncodedText, ""},
    SiteEntry{0, 8, "Netat dictionary", "www.netat.net", u"/searchw.jsp?word=", EncodedText, ""},
    SiteEntry{0, 9, "Cibo dictionary", "www.cibo.cn", u"/search.php?dictkeyword=", EncodedText, ""},
    SiteEntry{0, 10, "Cambridge dictionary, British English", "dictionary.cambridge.org",
              u"/search/british/?q=", EncodedText, ""},
    SiteEntry{0, 11, "Jukuu sentence search", "www.jukuu.com", u"/search.php?q=", EncodedText, ""},
    SiteEntry{0, 12, "CNKI dictionary", "dict.cnki.net", u"/dict_result.aspx?searchword=",
              EncodedText, ""},
    // Online translation: each opens the service's own page; the input is not sent.
    SiteEntry{1, 1, "iCIBA translation", "fy.iciba.com", u"/", NoText, ""},
    SiteEntry{1, 2, "Youdao translation", "fanyi.youdao.com", u"/translate?i=well&keyfrom=dict.top",
              NoText, ""},
    SiteEntry{1, 3, "Dict.cn translation", "dict.cn", u"/fy/", NoText, ""},
    SiteEntry{1, 4, "Yahoo China translation", "fanyi.cn.yahoo.com", u"/", NoText, ""},
    SiteEntry{1, 5, "Google Translate", "translate.google.com", u"/#", NoText, ""},
    SiteEntry{1, 6, "Microsoft Translator", "www.microsofttranslator.com", u"/", NoText, ""},
    SiteEntry{1, 7, "Netat translation", "fy.netat.net", u"/", NoText, ""},
    SiteEntry{1, 8, "Unicom Huajian translation", "www.hjtrans.com", u"/", NoText, ""},
    SiteEntry{1, 9, "Big Ear translation", "fanyi.bigear.cn", u"/", NoText, ""},
    // Search engines.
    SiteEntry{3, 1, "Baidu web search", "www.baidu.com", u"/s?wd=", RawText, ""},
    SiteEntry{3, 2, "Google web search", "www.google.com",
              u"/search?hl=zh-CN&newwindow=1&safe=strict&q=", EncodedText, ""},
    SiteEntry{3, 3, "Bing web search", "cn.bing.com", u"/search?q=", EncodedText, ""},
    SiteEntry{3, 4, "Yahoo China web search", "www.yahoo.cn", u"/s?p=", EncodedText, ""},
    SiteEntry{3, 5, "Soso web search", "www.soso.com", u"/q?pid=s.idx&ch=s.idx&w=", RawText, ""},
    SiteEntry{3, 6, "Sogou web search", "www.sogou.com", u"/web?query=", EncodedText, ""},
    SiteEntry{3, 7, "Ask web search", "www.ask.com", u"/web?q=", EncodedText, ""},
    SiteEntry{3, 8, "Youdao web search", "www.youdao.com", u"/search?q=", EncodedText, ""},
    SiteEntry{3, 9, "Sina news search", "search.sina.com.cn", u"/?q=", RawText, "&c=news"},
    SiteEntry{3, 10, "Zhongsou web search", "www.zhongsou.com", u"/p?v=网页&y=9&k=com&netid=&w=",
              RawText, ""},
    SiteEntry{3, 11, "Yisou web search", "www.yisou.com", u"/s/?q=", EncodedText, ""},
    SiteEntry{3, 12, "Qihoo question-and-answer search", "www.qihoo.com", u"/wenda.php?kw=",
              RawText, "&ff=1&do=search&noq=q&src=nindex"},
    SiteEntry{3, 13, "Gougou search", "www.gougou.com", u"/search?search=", RawText, ""},
    // Literature search.
    SiteEntry{4, 1, "Baidu Wenku document search", "wenku.baidu.com", u"/search?word=", RawText, ""},
    SiteEntry{4, 2, "Docin document search", "www.docin.com",
              u"/app/docsearch?fn=&searchType_banner=p&dky=", EncodedText, ""},
    SiteEntry{4, 3, "CSDN download search", "download.csdn.net", u"/search/", EncodedText, ""},
    SiteEntry{4, 4, "CNKI literature search", "epub.cnki.net",
              u"/grid2008/brief/result.aspx?&PageName=ASP.generater_searchindex_aspx&DbPrefix=SCDB"
              u"&DbCatalog=%e4%b8%ad%e5%9b%bd%e5%ad%a6%e6%9c%af%e6%96%87%e7%8c%ae%e7%bd%91%e7%bb%9c"
              u"%e5%87%ba%e7%89%88%e6%80%bb%e5%ba%93&ConfigFile=SCDB.xml&DBViewType=FullText"
              u"&db_value=CJFQ%2CCDFD%2CCMFD%2CCPFD%2CCCND%2CSCPD%2CSCSF%2CSCHF%2CSOSD%2CSNAD%2CSTJD"
              u"%2CSESD&NaviField=%E4%B8%93%E9%A2%98%E5%AD%90%E6%A0%8F%E7%9B%AE%E4%BB%A3%E7%A0%81"
              u"&orderby=relevant&txt_1_sel=%E9%A2%98%E5%90%8D&txt_1_value1=",
              EncodedText, "&sTab=quick2&navicode="},
    SiteEntry{4, 5, "Google Scholar", "scholar.google.com", u"/scholar?q=", EncodedText, ""},
    SiteEntry{4, 6, "Wanfang paper search", "s.wanfangdata.com.cn",
              u"/paper.aspx?f=SimpleSearch&q=", EncodedText, ""},
    SiteEntry{4, 7, "VIP journal search", "www.cqvip.com", u"/ndoasp/Sear.asp?LT=PeriodName%3D",
              EncodedText, ""},
    SiteEntry{4, 8, "SuperStar digital library search", "www.sslibrary.com",
              u"/search.aspx?type=1&rt=2&wd=", RawText, ""},
    SiteEntry{4, 9, "Libvideo search page", "www.libvideo.com", u"/web/search.aspx?s=%", NoText, ""},
    SiteEntry{4, 10, "NSTL common retrieval page", "www.nstl.gov.cn",
              u"/NSTL/facade/search/preRetrieve.do?act=toCommonRetrieve", NoText, ""},
    SiteEntry{4, 11, "University library catalogue login", "lib.qqhru.edu.cn", u"/opac/Login.aspx",
              NoText, ""},
};

void AppendAscii(std::u16string& out, std::string_view ascii) { out.append(ascii.begin(), ascii.end()); }

}  // namespace

std::span<const SiteEntry> SiteCatalogue() { return kSites; }

SiteLookup SiteAddress(std::int16_t mode, std::int16_t index, std::u16string_view rawText,
                       std::string_view encodedText) {
    if (mode == 0 && index == 0) return {SiteLookup::Kind::Contact, {}};
    auto it = std::find_if(kSites.begin(), kSites.end(),
                           [&](const SiteEntry& e) { return e.mode == mode && e.index == index; });
    if (it == kSites.end()) return {};

    std::u16string address;
    const std::size_t input = it->form == RawText ? rawText.size()
                              : it->form == EncodedText ? encodedText.size() : 0;
    address.reserve(7 + it->host.size() + it->pathAndQuery.size() + input + it->suffix.size());
    AppendAscii(address, "http://");
    AppendAscii(address, it->host);
    address += it->pathAndQuery;
    switch (it->form) {
        case RawText: address += rawText; break;
        case EncodedText: AppendAscii(address, encodedText); break;
        case NoText: break;
    }
    AppendAscii(address, it->suffix);
    return {SiteLookup::Kind::Address, std::move(address)};
}

}  // namespace tavrin::query
