/*
 * Counts recoveries in a sliding window, oldest first, so expired ones drop off the front.
 */
#include "platform/qt/PaneRecoveryBudget.h"

namespace tavrin::platform::qt {

bool PaneRecoveryBudget::Allow(Clock::time_point now) {
    if (Spent(now)) return false;
    recoveries_.push_back(now);
    return true;
}

void PaneRecoveryBudget::SpendAll(Clock::time_point now) {
    recoveries_.assign(static_cast<std::size_t>(maxRecoveries_), now);
}

bool PaneRecoveryBudget::Spent(Clock::time_point now) {
    while (!recoveries_.empty() && now - recoveries_.front() >= window_) recoveries_.pop_front();
    // With a limit of 2 in 60 s, recoveries at 0 and 50 s block until 60 s.
    return static_cast<int>(recoveries_.size()) >= maxRecoveries_;
}

}  // namespace tavrin::platform::qt
