// How many renderer recoveries a pane allows in a while.
#include <gtest/gtest.h>

#include "platform/qt/PaneRecoveryBudget.h"

namespace tavrin::platform::qt {
namespace {

using namespace std::chrono_literals;
using Clock = PaneRecoveryBudget::Clock;

TEST(PaneRecoveryBudget, AllowsAFewRecoveriesPerWindowOfTime) {
    // Times are passed in as offsets from a fixed point, so a minute goes by without any waiting.
    const Clock::time_point t0{};
    struct Step {
        Clock::duration at;
        bool allowed;
    };
    // The steps share one budget, so their order matters. Refused attempts take up no place: at
    // 60s only those of 1s and 2s still count, whereas counting the refusals at 3s and 59s would
    // refuse this one too.
    const Step steps[] = {
        {0s, true},   {1s, true}, {2s, true}, {3s, false},  // a fourth within the minute
        {59s, false},                                       // the first still counts
        {60s, true},                                        // the first has dropped out
        {61s, true},                                        // so has the second
        {62s, true},                                        // and the third
        {63s, false},
    };
    PaneRecoveryBudget budget(3, 60s);
    for (const Step& s : steps)
        EXPECT_EQ(budget.Allow(t0 + s.at), s.allowed)
            << std::chrono::duration_cast<std::chrono::seconds>(s.at).count();
}

TEST(PaneRecoveryBudget, ResetStartsAfresh) {
    const Clock::time_point t0{};
    PaneRecoveryBudget budget(2, 60s);
    EXPECT_TRUE(budget.Allow(t0));
    // Two recoveries at the same instant count as two.
    EXPECT_TRUE(budget.Allow(t0));
    EXPECT_FALSE(budget.Allow(t0));
    budget.Reset();
    // The clock has not moved since the refusal, so only Reset can have freed the place.
    EXPECT_TRUE(budget.Allow(t0));
}

TEST(PaneRecoveryBudget, SpentAllRenewsAWindowLater) {
    const Clock::time_point t0{};
    PaneRecoveryBudget budget(3, 60s);
    EXPECT_TRUE(budget.Allow(t0));
    budget.SpendAll(t0 + 10s);
    struct Step {
        Clock::duration at;
        bool spent;
    };
    // The wait runs from SpendAll at 10s, not from the recovery at t0: 69s is still spent, 70s is
    // not.
    const Step steps[] = {{10s, true}, {69s, true}, {70s, false}};
    for (const Step& s : steps)
        EXPECT_EQ(budget.Spent(t0 + s.at), s.spent)
            << std::chrono::duration_cast<std::chrono::seconds>(s.at).count();
    // All three places return together, and asking Spent at 70s used none of them.
    EXPECT_TRUE(budget.Allow(t0 + 70s));
    EXPECT_TRUE(budget.Allow(t0 + 70s));
    EXPECT_TRUE(budget.Allow(t0 + 70s));
    EXPECT_FALSE(budget.Allow(t0 + 70s));
}

}  // namespace
}  // namespace tavrin::platform::qt
