#pragma once
// The built-in catalogue of the sites behind the four button rows: each site's button (caption,
// function key, colour, place) and its address (host, path and query, how the input is carried),
// in one record, and the function that turns a site and the input into an address.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavrin::query {

// How a site carries the input: as typed, in its UTF8EncodeURI form, or not at all.
enum class QueryForm { RawText, EncodedText, NoText };

// A site that no function key opens.
inline constexpr std::int16_t kNoKey = 0;

struct SiteEntry {
    std::int16_t mode;
    std::int16_t index;  // element of the mode's button row
    // The button.
    std::u16string_view caption;
    std::int16_t key;         // n of the function key F<n> that opens it, or kNoKey
    std::uint32_t backColor;  // 0xRRGGBB
    float left, width;        // twips; the row gives the top
    int tabIndex;
    // The address: "http://" + host + pathAndQuery + the input in its form + suffix.
    std::string_view host;
    std::u16string_view
        pathAndQuery;  // begins with "/"; may hold escapes and Chinese as they stand
    QueryForm form;
    std::string_view suffix;
};

// Every site, mode by mode and index by index (the contact button is not a site).
std::span<const SiteEntry> SiteCatalogue();

// The site at (mode, index), or nullptr.
const SiteEntry* FindSite(std::int16_t mode, std::int16_t index);

// The site that function key F<keyNumber> opens in the mode, or nullptr when it opens none.
const SiteEntry* SiteForKey(std::int16_t mode, std::int16_t keyNumber);

// The site's address for the input, as typed and as UTF8EncodeURI wrote it.
std::u16string SiteAddressOf(const SiteEntry& site, std::u16string_view rawText,
                             std::string_view encodedText);

struct SiteLookup {
    enum class Kind { Nothing, Address, Contact };
    Kind kind = Kind::Nothing;
    std::u16string address;  // for Kind::Address

    bool IsAddress() const { return kind == Kind::Address; }
    bool IsContact() const { return kind == Kind::Contact; }
    bool IsNothing() const { return kind == Kind::Nothing; }
};

// What the button (mode, index) does: the site's address; the contact action for the contact
// button, element 0 of the word-lookup row; nothing for every pair without a site. Reads nothing
// but its arguments.
SiteLookup SiteAddress(std::int16_t mode, std::int16_t index, std::u16string_view rawText,
                       std::string_view encodedText);

}  // namespace tavrin::query
