// Site-button clicks, the four row dispatchers and the contact action.
#include "Form1/Form1.h"
#include "query/MakerSite.h"
#include "query/ModeCatalogue.h"
#include "query/SiteCatalogue.h"

namespace tavrin {

using platform::HWND_NOTOPMOST;
using platform::SWP_NOMOVE;
using platform::SWP_NOSIZE;

// The row fixes the mode and the button's array index names the site: clicking Command3(2) becomes
// ClickSite(kSearchEngines, 2). Index 0 of Command1 is the contact button, which takes this same
// path.
void Form1::Command1_Click(std::int16_t Index) { ClickSite(query::kWordLookup, Index); }
void Form1::Command2_Click(std::int16_t Index) { ClickSite(query::kOnlineTranslation, Index); }
void Form1::Command3_Click(std::int16_t Index) { ClickSite(query::kSearchEngines, Index); }
void Form1::Command4_Click(std::int16_t Index) { ClickSite(query::kLiteratureSearch, Index); }

void Form1::OpenDictionarySite(std::int16_t SiteIndex) { OpenSite(query::kWordLookup, SiteIndex); }
void Form1::OpenTranslationSite(std::int16_t SiteIndex) {
    OpenSite(query::kOnlineTranslation, SiteIndex);
}
void Form1::OpenSearchSite(std::int16_t SiteIndex) { OpenSite(query::kSearchEngines, SiteIndex); }
void Form1::OpenLiteratureSite(std::int16_t SiteIndex) {
    OpenSite(query::kLiteratureSearch, SiteIndex);
}

// Encode what the box shows now, open the row's site, then have the counter page asked again.
void Form1::ClickSite(std::int16_t mode, std::int16_t Index) {
    // OpenSite hands EncodedQuery to the address lookup, so encoding must come first or the site
    // gets the previous query.
    EncodeInput();
    OpenSite(mode, Index);
    WebBrowser2.Refresh();
}

void Form1::OpenSite(std::int16_t mode, std::int16_t SiteIndex) {
    const query::SiteLookup site = query::SiteAddress(mode, SiteIndex, Text1.Text(), EncodedQuery);
    // A lookup that is neither an address nor the contact leaves the main pane where it was.
    if (site.IsAddress()) WebBrowser1.Navigate(site.address);
    if (site.IsContact()) OpenContactChat();
    WebBrowser1.SetSilent(true);
}

void Form1::OpenContactChat() {
    // The two flags make the call ignore the zero position and size, so only the topmost setting
    // changes.
    user32.SetWindowPos(Me.hWnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    zhiding.SetCaption(u"窗口置顶");
    OnTopState = 0;
    WebBrowser4.Navigate(query::ChatLink());
}

}  // namespace tavrin
