#pragma once
// The maker's own addresses: the update site with its instruction and usage-counter pages, and
// the instant-messaging chat link of the contact action. Each value is defined here once.
#include <string>
#include <string_view>

namespace tavrin::query {

// Scheme and host of the maker's update site.
// The maker has no public site yet: a reserved name that never resolves, so every start shows
// the built-in instruction page and nothing reaches a stranger's server.
inline constexpr std::string_view UpdateSite = "http://update.tavrin.example";
inline constexpr std::string_view kInstructionPath = "/gengxin/instruction.html";
inline constexpr std::string_view kCounterPath = "/gengxin/cishutongji.html";

// The QQ service's chat-link host and the account it opens a chat with.
inline constexpr std::string_view kChatLinkHost = "wpa.qq.com";
inline constexpr std::string_view ContactAccount = "2513602861";

std::u16string InstructionPage();
std::u16string CounterPage();
std::u16string ChatLink();

}  // namespace tavrin::query
