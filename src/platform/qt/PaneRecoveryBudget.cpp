#include "platform/qt/PaneRecoveryBudget.h"

namespace tavrin::platform::qt {

bool PaneRecoveryBudget::Allow(Clock::time_point now) {
    while (!recoveries_.empty() && now - recoveries_.front() >= window_) recoveries_.pop_front();
    if (static_cast<int>(recoveries_.size()) >= maxRecoveries_) return false;
    recoveries_.push_back(now);
    return true;
}

}  // namespace tavrin::platform::qt
