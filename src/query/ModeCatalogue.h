#pragma once
// The five modes of the mode list: the list entry, the button row each shows, the prompt it
// writes, and what Enter does in it. The sites of each row are in SiteCatalogue.
#include <cstdint>
#include <span>
#include <string_view>

#include "query/SiteCatalogue.h"

namespace tavrin::query {

// Modes are the mode list's ListIndex values.
inline constexpr std::int16_t kWordLookup = 0;
inline constexpr std::int16_t kOnlineTranslation = 1;
inline constexpr std::int16_t kWebBrowsing = 2;
inline constexpr std::int16_t kSearchEngines = 3;
inline constexpr std::int16_t kLiteratureSearch = 4;

// What Enter does in a mode.
enum class EnterAction {
    OpenSite,      // what the default site's button does (which also keeps the pane silent)
    NavigateSite,  // the main pane goes to the default site's address, nothing more
    NavigateText,  // the main pane goes to the typed text, as typed
};

struct ModeEntry {
    std::int16_t mode;
    std::u16string_view name;    // the mode list's entry
    std::string_view row;        // the button row shown; empty for web browsing
    float rowTop;                // twips; every button of the row shares it
    std::u16string_view prompt;  // written into the input box when the mode is picked
    EnterAction enter;
    std::int16_t enterSite;  // the default site's index in the row, for OpenSite and NavigateSite
};

// The modes in list order.
std::span<const ModeEntry> ModeCatalogue();

// The mode, or nullptr when no mode has that number (-1: nothing selected in the list).
const ModeEntry* FindMode(std::int16_t mode);

// The address Enter opens in the mode, for the input as typed and as UTF8EncodeURI wrote it:
// the default site's address, or the typed text itself in web browsing; nothing without a mode.
SiteLookup EnterAddress(std::int16_t mode, std::u16string_view rawText,
                        std::string_view encodedText);

}  // namespace tavrin::query
