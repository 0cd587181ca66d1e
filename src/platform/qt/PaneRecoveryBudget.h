#pragma once
// How often a pane may reload itself after its renderer died. A page that kills its renderer
// every time it loads would otherwise keep the pane reloading for ever.
#include <chrono>
#include <deque>

namespace tavrin::platform::qt {

class PaneRecoveryBudget {
public:
    using Clock = std::chrono::steady_clock;

    PaneRecoveryBudget(int maxRecoveries, Clock::duration window)
        : maxRecoveries_(maxRecoveries), window_(window) {}

    // True when one more recovery at `now` stays within the budget; that recovery is counted.
    bool Allow(Clock::time_point now);
    // Forgets earlier recoveries (a fresh navigation starts afresh).
    void Reset() { recoveries_.clear(); }
    // Spends the whole budget at `now`: no recovery is allowed until it renews a window later.
    void SpendAll(Clock::time_point now);
    // True while no recovery at `now` would be allowed.
    bool Spent(Clock::time_point now);

private:
    int maxRecoveries_;
    Clock::duration window_;
    std::deque<Clock::time_point> recoveries_;
};

}  // namespace tavrin::platform::qt
