// A small table played by the rules alone: what a play uncovers, what a turn does.

#include "board/TableState.h"

#include <gtest/gtest.h>

namespace nebrix {
namespace {

using S = Types::SolvingType;

TableCard Card(int number, bool faceUp = true, S kind = S::Normal) {
    return TableCard{.number = number, .solvingType = kind, .isFlip = faceUp};
}

// Two face-up cards lie on one face-down card; a stack of two, a 5 on the waste.
struct Peak {
    TableState t;
    int under, left, right, stackLow, stackTop;
    Peak() {
        under = t.Add(Card(9, false));
        left = t.Add(Card(6), {under});
        right = t.Add(Card(4), {under});
        stackLow = t.Add(Card(10, false));
        stackTop = t.Add(Card(3, false));
        int waste = t.Add(Card(5));
        t.board = {under, left, right};
        t.stack = {stackLow, stackTop};
        t.waste = {waste};
    }
};

TEST(TableState, ACardTurnsFaceUpWhenTheLastCardOnItIsPlayed) {
    Peak p;
    EXPECT_EQ(p.t.cards[size_t(p.under)].top, 2);
    EXPECT_EQ(p.t.Uncovers(p.left), 0);  // the other card still lies on it
    std::vector<int> up;
    ASSERT_TRUE(p.t.Play(p.left, &up));  // 6 on 5
    EXPECT_TRUE(up.empty());
    EXPECT_EQ(p.t.Uncovers(p.right), 1);
    EXPECT_FALSE(p.t.Play(p.right, &up));  // 4 does not fit on 6: nothing changes
    EXPECT_EQ(p.t.cards[size_t(p.under)].top, 1);
    ASSERT_TRUE(p.t.Turn());  // a 3 from the stack
    ASSERT_TRUE(p.t.Play(p.right, &up));
    EXPECT_EQ(up, std::vector<int>{p.under});
    EXPECT_TRUE(p.t.cards[size_t(p.under)].isFlip);
    EXPECT_EQ(p.t.board, std::vector<int>{p.under});
    EXPECT_EQ(p.t.waste.back(), p.right);
    EXPECT_EQ(p.t.stack, std::vector<int>{p.stackLow});
}

TEST(TableState, TheFirstFitAndTwinPartnersGoInDealOrder) {
    Peak p;
    EXPECT_EQ(p.t.FirstFit(), p.left);  // the face-down card never fits
    EXPECT_EQ(p.t.FitsOnRank(5, p.left), 1);
    int one = p.t.Add(Card(2, true, S::TwinOne));
    int twoDown = p.t.Add(Card(2, false, S::TwinTwo));
    int two = p.t.Add(Card(8, true, S::TwinTwo));
    p.t.board.insert(p.t.board.end(), {one, twoDown, two});
    EXPECT_EQ(p.t.Partner(one), two);
    EXPECT_EQ(p.t.Partner(two), one);
    EXPECT_EQ(p.t.Partner(p.left), -1);
    p.t.waste.clear();
    EXPECT_EQ(p.t.FirstFit(), -1);
    EXPECT_FALSE(p.t.Play(p.left));
}

}  // namespace
}  // namespace nebrix
