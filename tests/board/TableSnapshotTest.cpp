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

    // The board, each board card, what each face-up one lies on, and the waste's top agree.
    static void ExpectSameForPlay(const TableState& play, const std::vector<Card*>& playOrder,
                                  const TableState& whole, const std::vector<Card*>& order) {
        ASSERT_EQ(play.board.size(), whole.board.size());
        EXPECT_TRUE(play.stack.empty());
        ASSERT_EQ(play.WasteTop() != nullptr, whole.WasteTop() != nullptr);
        if (play.WasteTop()) {
            EXPECT_EQ(playOrder[size_t(play.waste.back())], order[size_t(whole.waste.back())]);
            EXPECT_EQ(*play.WasteTop(), *whole.WasteTop());
        }
        for (size_t k = 0; k < play.board.size(); ++k) {
            const size_t p = size_t(play.board[k]), w = size_t(whole.board[k]);
            SCOPED_TRACE(order[w]->automationId);
            EXPECT_EQ(playOrder[p], order[w]);
            EXPECT_EQ(play.cards[p], whole.cards[w]);
            if (!play.cards[p].isFlip) continue;  // never played: its covers are not read
            ASSERT_EQ(play.bot[p].size(), whole.bot[w].size());
            for (size_t u = 0; u < play.bot[p].size(); ++u) {
                EXPECT_EQ(playOrder[size_t(play.bot[p][u])], order[size_t(whole.bot[w][u])]);
                EXPECT_EQ(play.cards[size_t(play.bot[p][u])], whole.cards[size_t(whole.bot[w][u])]);
            }
            EXPECT_EQ(play.Fits(int(p)), whole.Fits(int(w)));
            EXPECT_EQ(play.Uncovers(int(p)), whole.Uncovers(int(w)));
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
        // The bot's look into the same lists reads every board card as the whole look does.
        TableState play;
        std::vector<Card*> playOrder;
        cc().LookForPlay(play, playOrder);
        ExpectSameForPlay(play, playOrder, state, order);
    }
    EXPECT_EQ(Waste().back(), "s0");
}

}  // namespace
}  // namespace nebrix::testing
