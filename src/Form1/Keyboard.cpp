// Keys in the input box: F1 to F12 open the current mode's sites, Enter its default; every key
// keeps EncodedQuery current, arms the focus hand-back and has the counter page asked again.
#include "Form1/Form1.h"
#include "query/SiteCatalogue.h"

namespace tavrin {

namespace {

using Dispatcher = void (Form1::*)(std::int16_t);

struct KeyRow {
    std::int16_t mode;
    Dispatcher dispatcher;
    std::int16_t lastKey;  // F1 up to F<lastKey>: the buttons whose caption names a key
};

constexpr KeyRow kKeyRows[] = {
    {0, &Form1::OpenDictionarySite, 12},
    {1, &Form1::OpenTranslationSite, 9},
    {3, &Form1::OpenSearchSite, 12},
    {4, &Form1::OpenLiteratureSite, 11},
};

constexpr std::int16_t kFirstFunctionKey = 112;  // F1
constexpr char16_t kCarriageReturn = 13;

}  // namespace

void Form1::Text1_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/) {
    EncodeInput();
    RefocusPending = 1;
    const auto n = static_cast<std::int16_t>(KeyCode - (kFirstFunctionKey - 1));
    const std::int16_t mode = Combo1.ListIndex();
    for (const KeyRow& row : kKeyRows) {
        if (row.mode == mode && n >= 1 && n <= row.lastKey) {
            (this->*row.dispatcher)(n);
            SelectAllAndFocus();
            break;
        }
    }
    WebBrowser2.Refresh();
}

void Form1::Text1_KeyPress(char16_t& KeyAscii) {
    EncodeInput();
    RefocusPending = 1;
    const std::int16_t mode = Combo1.ListIndex();
    if (mode >= 0 && mode <= 4 && KeyAscii == kCarriageReturn) {
        KeyAscii = 0;  // swallowed: no carriage return in the box, no beep
        switch (mode) {
            case 0: OpenDictionarySite(5); break;   // 译典通
            case 1: OpenTranslationSite(1); break;  // 词霸
            case 2: WebBrowser1.Navigate(Text1.Text()); break;  // the typed address, as typed
            default:  // 百度 and 文库: the row's first site with the text as typed
                WebBrowser1.Navigate(query::SiteAddress(mode, 1, Text1.Text(), EncodedQuery).address);
                break;
        }
        SelectAllAndFocus();
    }
    WebBrowser2.Refresh();
}

}  // namespace tavrin
