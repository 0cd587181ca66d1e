/*
 * Checks how looked-up texts are stored and recalled with the Up and Down keys. Add stores a text,
 * Older steps back from what the box shows and Newer steps forward again, each giving no value
 * when there is nothing to show. The history keeps its place between calls, so the order of calls
 * decides the result.
 */
#include "query/QueryHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tavrin::query::QueryHistory;

namespace {

struct RecallCase {
    const char* name;
    std::vector<std::u16string> lookups;  // texts looked up, in order
    // Differs from the latest lookup where a case needs a draft that Down must bring back.
    std::u16string box;                   // what the box holds when the keys start
    std::u16string keys;                  // 'U' for Up, 'D' for Down
    std::vector<std::u16string> shown;    // the box after each key
};

const std::vector<RecallCase> kRecallCases = {
    {"nothing looked up yet", {}, u"typed", u"UD", {u"typed", u"typed"}},
    {"box still shows the latest lookup",
     {u"one", u"two", u"three"},
     u"three",
     u"UU",
     {u"two", u"one"}},
    {"stops at the oldest", {u"one", u"two"}, u"two", u"UUU", {u"one", u"one", u"one"}},
    {"a new text typed after the lookups comes back after the newest",
     {u"one", u"two"},
     u"draft",
     u"UUDDD",
     {u"two", u"one", u"two", u"draft", u"draft"}},
    {"Down before any Up does nothing", {u"one"}, u"draft", u"DU", {u"draft", u"one"}},
    {"the only lookup still shown", {u"one"}, u"one", u"UD", {u"one", u"one"}},
    {"empty texts and repeats are not kept",
     {u"one", u"", u"two", u"two", u""},
     u"",
     u"UUU",
     {u"two", u"one", u"one"}},
    {"a repeat that is not the latest is kept",
     {u"one", u"two", u"one"},
     u"one",
     u"UU",
     {u"two", u"one"}},
};

TEST(QueryHistory, RecallsEarlierLookupsWithUpAndDown) {
    for (const RecallCase& c : kRecallCases) {
        QueryHistory history;
        for (const std::u16string& text : c.lookups) history.Add(text);
        std::u16string box = c.box;
        std::vector<std::u16string> shown;
        for (char16_t key : c.keys) {
            // Only Older is given the box: the first Up skips the latest lookup if the box still
            // shows it, and otherwise remembers the box as the draft.
            const auto recalled = key == u'U' ? history.Older(box) : history.Newer();
            // No value leaves the box as it was, yet it is still recorded, so shown needs one
            // entry for each key.
            if (recalled) box = *recalled;
            shown.push_back(box);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(QueryHistory, ALookupWhileRecallingStartsAgainFromTheNewest) {
    QueryHistory history;
    history.Add(u"one");
    history.Add(u"two");
    ASSERT_EQ(history.Older(u"draft"), u"two");
    ASSERT_EQ(history.Older(u"two"), u"one");
    history.Add(u"three");
    // Add ended the recall that stood at "one", so there is nothing newer to step to.
    EXPECT_EQ(history.Newer(), std::nullopt);
    EXPECT_EQ(history.Older(u"three"), u"two");
    // The draft of the earlier recall is gone.
    EXPECT_EQ(history.Newer(), u"three");
}

TEST(QueryHistory, KeepsTheNewestHundredTexts) {
    QueryHistory history;
    for (int i = 1; i <= 105; ++i) {
        const std::string text = "q" + std::to_string(i);
        history.Add(std::u16string(text.begin(), text.end()));
    }
    EXPECT_EQ(history.Size(), 100u);
    // Empty, so it matches no stored text and the walk starts at q105. It ends because Older gives
    // no value at the oldest.
    std::u16string box;
    while (auto older = history.Older(box)) box = *older;
    EXPECT_EQ(box, u"q6");  // the first five were dropped
}

}  // namespace
