#pragma once
#include <string>
#include <string_view>

namespace tavrin::query {

// Percent-escapes the UTF-8 bytes of every non-ASCII character ("%" and two upper-case hex
// digits each) and leaves every ASCII character as it is, spaces, "%", "&" and control
// characters included. A surrogate pair becomes the four bytes of its code point; a lone
// surrogate becomes U+FFFD. The result holds ASCII only.
std::string UTF8EncodeURI(std::u16string_view szInput);

namespace detail {
// The same encoding by the portable path alone, which processors without SSE2 take; the tests
// check it against the same expectations as the fast path.
std::string UTF8EncodeURIScalar(std::u16string_view szInput);
}  // namespace detail

}  // namespace tavrin::query
