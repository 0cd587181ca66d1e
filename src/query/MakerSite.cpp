/*
 * Joins the header's address pieces into UTF-16 strings, built anew on each call.
 */
#include "query/MakerSite.h"

namespace tavrin::query {
namespace {

std::u16string Ascii(std::initializer_list<std::string_view> pieces) {
    std::u16string out;
    // Each char becomes one char16_t, which holds for ASCII only; UTF-8 pieces would come out
    // garbled.
    for (std::string_view piece : pieces) out.append(piece.begin(), piece.end());
    return out;
}

}  // namespace

std::u16string InstructionPage() { return Ascii({UpdateSite, kInstructionPath}); }
std::u16string CounterPage() { return Ascii({UpdateSite, kCounterPath}); }
std::u16string ChatLink() {
    return Ascii(
        {"http://", kChatLinkHost, "/msgrd?v=1&uin=", ContactAccount, "&site=qq&menu=yes"});
}

}  // namespace tavrin::query
