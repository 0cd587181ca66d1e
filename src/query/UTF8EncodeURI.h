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
// check it against the same expectations as the fast paths.
std::string UTF8EncodeURIScalar(std::u16string_view szInput);

// The x86-64 paths UTF8EncodeURI chooses among by the processor, for the tests to run each one.
enum class SimdPath { Sse2, Avx2, Avx512 };
// Whether this build and processor have the path; UTF8EncodeURIOn falls back to the portable
// path for one it does not have.
bool HasPath(SimdPath path);
std::string UTF8EncodeURIOn(SimdPath path, std::u16string_view szInput);
}  // namespace detail

}  // namespace tavrin::query
