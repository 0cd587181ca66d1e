// Keys in the input box: F1 to F12 open the current mode's sites, Enter its default; every key
// keeps EncodedQuery current, arms the focus hand-back and has the counter page asked again.
#include "Form1/Form1.h"
#include "platform/KeyCodes.h"
#include "query/ModeCatalogue.h"
#include "query/SiteCatalogue.h"

namespace tavrin {

using platform::VK_F1;
using platform::VK_RETURN;

void Form1::Text1_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/) {
    EncodeInput();
    RefocusPending = 1;
    const auto n = static_cast<std::int16_t>(KeyCode - (VK_F1 - 1));
    if (const query::SiteEntry* site = query::SiteForKey(Combo1.ListIndex(), n)) {
        OpenSite(site->mode, site->index);
        SelectAllAndFocus();
    }
    WebBrowser2.Refresh();
}

void Form1::Text1_KeyPress(char16_t& KeyAscii) {
    EncodeInput();
    RefocusPending = 1;
    const query::ModeEntry* mode = query::FindMode(Combo1.ListIndex());
    // Enter types a carriage return, whose character code is Enter's key code.
    if (mode != nullptr && KeyAscii == VK_RETURN) {
        KeyAscii = 0;  // swallowed: no carriage return in the box, no beep
        if (mode->enter == query::EnterAction::OpenSite)
            OpenSite(mode->mode, mode->enterSite);
        else
            WebBrowser1.Navigate(
                query::EnterAddress(mode->mode, Text1.Text(), EncodedQuery).address);
        SelectAllAndFocus();
    }
    WebBrowser2.Refresh();
}

}  // namespace tavrin
