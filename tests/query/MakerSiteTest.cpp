#include "query/MakerSite.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace tavrin::query;

namespace {

std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

}  // namespace

TEST(MakerSite, PutsBothPagesUnderTheUpdateSite) {
    // The site is scheme and host only, so the paths join it with a single slash.
    ASSERT_TRUE(UpdateSite.starts_with("http://"));
    EXPECT_EQ(UpdateSite.find('/', 7), std::string_view::npos);
    EXPECT_EQ(InstructionPage(), Widen(UpdateSite) + u"/gengxin/instruction.html");
    EXPECT_EQ(CounterPage(), Widen(UpdateSite) + u"/gengxin/cishutongji.html");
}

TEST(MakerSite, BuildsTheChatLinkFromItsHostAndTheContactAccount) {
    EXPECT_EQ(ChatLink(), u"http://" + Widen(kChatLinkHost) + u"/msgrd?v=1&uin=" + Widen(ContactAccount) +
                              u"&site=qq&menu=yes");
    EXPECT_EQ(kChatLinkHost.find_first_of(":/?#"), std::string_view::npos);
    EXPECT_NE(kChatLinkHost.find('.'), std::string_view::npos);
}

TEST(MakerSite, ContactAccountIsDecimalDigitsOnly) {
    ASSERT_FALSE(ContactAccount.empty());
    EXPECT_EQ(ContactAccount.find_first_not_of("0123456789"), std::string_view::npos) << ContactAccount;
}
