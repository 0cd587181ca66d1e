#pragma once
// The built-in catalogue of the sites behind the four button rows, and the one function that
// turns a (mode, index) pair and the input into an address.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavrin::query {

// How a row carries the input: as typed, in its UTF8EncodeURI form, or not at all.
enum class QueryForm { RawText, EncodedText, NoText };

struct SiteEntry {
    std::int16_t mode;
    std::int16_t index;
    std::string_view service;  // what the row opens, for people reading the table
    std::string_view host;
    std::u16string_view pathAndQuery;  // begins with "/"; may hold escapes and Chinese as they stand
    QueryForm form;
    std::string_view suffix;
};

// Every site row, mode by mode and index by index (the contact action is not a site).
std::span<const SiteEntry> SiteCatalogue();

struct SiteLookup {
    enum class Kind { Nothing, Address, Contact };
    Kind kind = Kind::Nothing;
    std::u16string address;  // for Kind::Address

    bool IsAddress() const { return kind == Kind::Address; }
    bool IsContact() const { return kind == Kind::Contact; }
    bool IsNothing() const { return kind == Kind::Nothing; }
};

// "http://" + host + path and query + the input in the row's form + suffix; the contact action
// for mode 0 index 0; nothing for every pair without a row. Reads nothing but its arguments.
SiteLookup SiteAddress(std::int16_t mode, std::int16_t index, std::u16string_view rawText,
                       std::string_view encodedText);

}  // namespace tavrin::query
