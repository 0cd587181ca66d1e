#include "query/MakerSite.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace tavrin::query;

TEST(MakerSite, PutsBothPagesUnderTheUpdateSite) {
    // The site is scheme and host only, so the paths join it with a single slash.
    EXPECT_EQ(UpdateSite, "http://update.tavrin.example");
    EXPECT_EQ(InstructionPage(), u"http://update.tavrin.example/gengxin/instruction.html");
    EXPECT_EQ(CounterPage(), u"http://update.tavrin.example/gengxin/cishutongji.html");
}

TEST(MakerSite, BuildsTheChatLinkFromItsHostAndTheContactAccount) {
    EXPECT_EQ(ChatLink(), u"http://wpa.qq.com/msgrd?v=1&uin=2513602861&site=qq&menu=yes");
}

TEST(MakerSite, ContactAccountIsDecimalDigitsOnly) {
    ASSERT_FALSE(ContactAccount.empty());
    EXPECT_EQ(ContactAccount.find_first_not_of("0123456789"), std::string_view::npos)
        << ContactAccount;
}
