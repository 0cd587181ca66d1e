#pragma once
// The texts looked up during this run, recalled with Up and Down in the input box the way a
// shell or an address bar recalls earlier lines. Kept in memory only: nothing is written
// anywhere, and every run starts with none.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::query {

class QueryHistory {
public:
    // The oldest texts are dropped beyond this many.
    static constexpr std::size_t kCapacity = 100;

    // A lookup of `text`. Empty texts are not kept, nor a repeat of the latest one. Recalling
    // starts again from the newest.
    void Add(std::u16string_view text);

    // Up: the text looked up before the one recalled last. `shown` is what the box holds now;
    // when recalling starts it is kept to come back to, and a box still showing the latest
    // lookup counts as showing that entry. Nothing at the oldest, or with no history.
    std::optional<std::u16string> Older(std::u16string_view shown);
    // Down: the next newer text, and after the newest what the box held when recalling began.
    // Nothing when not recalling.
    std::optional<std::u16string> Newer();

    std::size_t Size() const { return entries_.size(); }

private:
    bool Recalling() const { return cursor_ < entries_.size(); }

    std::vector<std::u16string> entries_;
    // The entry shown; entries_.size() while not recalling.
    std::size_t cursor_ = 0;
    std::u16string draft_;
};

}  // namespace tavrin::query
