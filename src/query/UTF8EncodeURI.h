#pragma once
#include <string>
#include <string_view>

namespace tavrin::query {

// Percent-escapes the UTF-8 bytes of every non-ASCII character ("%" and two upper-case hex
// digits each) and leaves every ASCII character as it is, spaces, "%", "&" and control
// characters included. A surrogate pair becomes the four bytes of its code point; a lone
// surrogate becomes U+FFFD. The result holds ASCII only.
std::string UTF8EncodeURI(std::u16string_view szInput);

}  // namespace tavrin::query
