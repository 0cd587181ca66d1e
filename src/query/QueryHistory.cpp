#include "query/QueryHistory.h"

namespace tavrin::query {

void QueryHistory::Add(std::u16string_view text) {
    if (!text.empty() && (entries_.empty() || entries_.back() != text)) {
        if (entries_.size() == kCapacity) entries_.erase(entries_.begin());
        entries_.emplace_back(text);
    }
    cursor_ = entries_.size();
    draft_.clear();
}

std::optional<std::u16string> QueryHistory::Older(std::u16string_view shown) {
    if (entries_.empty()) return std::nullopt;
    if (!Recalling()) {
        draft_ = shown;
        // The box still shows the latest lookup (selected, as the lookup left it): Up goes to
        // the one before, as an address bar's does.
        if (entries_.back() == shown) cursor_ = entries_.size() - 1;
    }
    if (cursor_ == 0) return std::nullopt;
    return entries_[--cursor_];
}

std::optional<std::u16string> QueryHistory::Newer() {
    if (!Recalling()) return std::nullopt;
    ++cursor_;
    return Recalling() ? entries_[cursor_] : draft_;
}

}  // namespace tavrin::query
