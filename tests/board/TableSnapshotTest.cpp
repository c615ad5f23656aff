#include "board/TableWorld.h"

#include "board/TableState.h"

#include <set>

namespace nebrix::testing {
namespace {

class TableSnapshot : public TableWorld {
protected:
    // Every index of the look names the live card it stands for, each card once, in the
    // table's own lists and cover links.
    void ExpectTrueTo(const TableState& s, const std::vector<Card*>& order) {
        ASSERT_EQ(s.cards.size(), order.size());
        ASSERT_EQ(s.bot.size(), order.size());
        EXPECT_EQ(std::set<Card*>(order.begin(), order.end()).size(), order.size());
        auto ids = [&](const std::vector<int>& list) {
            std::vector<std::string> out;
            for (int i : list) out.push_back(order[size_t(i)]->automationId);
            return out;
        };
        EXPECT_EQ(ids(s.board), Board());
        EXPECT_EQ(ids(s.stack), Stack());
        EXPECT_EQ(ids(s.waste), Waste());
        for (size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]->automationId);
            EXPECT_EQ(s.cards[i].number, order[i]->number);
            EXPECT_EQ(s.cards[i].top, order[i]->top);
            EXPECT_EQ(s.cards[i].isSolved, order[i]->isSolved);
            EXPECT_EQ(ids(s.bot[i]), Ids(order[i]->bot));
        }
    }
};

// The bot looks again and again into the same reused lists: a look must never carry a card's
// place over from the one before.
TEST_F(TableSnapshot, EachLookOfTheLiveTableNamesItsCardsOnce) {
    StartLevel({{.number = 6, .bot = {2, 3}},
                {.number = 4, .bot = {3}},
                {.number = 9, .isFlip = false},
                {.number = 2, .isFlip = false}},
               {{.number = 8}, {.number = 5}});
    TableState state;
    std::vector<Card*> order;
    const struct {
        const char* step;
        std::function<void()> play;
    } steps[] = {
        {"dealt", [] {}},
        {"looked again", [] {}},
        {"b0 played", [&] { card("b0").Click(); }},
        {"stack turned", [&] { cc().ClickTopCardStack(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.play();
        Advance(1.0);
        cc().Snapshot(state, order);
        ExpectTrueTo(state, order);
        // A fresh look into new lists agrees with the reused one.
        std::vector<Card*> freshOrder;
        TableState fresh = cc().Snapshot(&freshOrder);
        EXPECT_EQ(freshOrder, order);
        EXPECT_EQ(fresh.bot, state.bot);
    }
    EXPECT_EQ(Waste().back(), "s0");
}

}  // namespace
}  // namespace nebrix::testing
