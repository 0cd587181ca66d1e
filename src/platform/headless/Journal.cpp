/*
 * Searches the recorded entries by prefix, and turns UTF-16 text and lengths into the form the
 * entries use.
 */
#include "platform/headless/Journal.h"

#include <cstdio>

namespace tavrin::platform::headless {

// Returns copies, which stay valid after Clear. An empty prefix matches every entry.
std::vector<std::string> Journal::Matching(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (std::string_view(e).substr(0, prefix.size()) == prefix) out.push_back(e);
    return out;
}

long Journal::IndexOf(std::string_view prefix) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (std::string_view(entries_[i]).substr(0, prefix.size()) == prefix)
            return static_cast<long>(i);
    return -1;
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair, and ++i skips its second half. For D83D DE00: 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so the replacement character
            // stands in.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Number(float v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 28800 stays "28800", but 1234567
    // becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace tavrin::platform::headless
