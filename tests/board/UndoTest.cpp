/*
 * Plays cards or turns the stack on a small table, presses the undo button and checks the gold,
 * the lists and the cards' own state. The price is taken at the press, while the card needs time
 * to travel back, so the tests advance time before they read its final place.
 */
#include "board/TableWorld.h"

#include "screens/Popup.h"

namespace nebrix::testing {
namespace {

using S = Types::SolvingType;

class Undo : public TableWorld {};

TEST_F(Undo, NotEnoughGoldOpensTheNoticeAndChargesNothing) {
    // 150 is below the first undo's price of 200, so the press must be refused.
    StartLevel({{.number = 6}, {.number = 9}}, {{.number = 5}}, 12, 150);
    card("b0").Click();
    // Read after the play, so anything the card pays stays out of the comparison.
    int gold = player().gold;
    cc().ClickButtonReturn();
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(gc().timesReturnCard, 0);
    EXPECT_EQ(Waste(), (std::vector<std::string>{"s0", "b0"}));
    auto shown = Popup::Instance()->ShownPopups();
    EXPECT_NE(std::find(shown.begin(), shown.end(), PopupName::NOTENOUGHGOLD), shown.end());
}

TEST_F(Undo, BoardCardReturnsFaceUpRecoversCoverAndPricesGrow) {
    // b0 lies on the face-down b2, so playing it uncovers b2 and undoing it must cover b2 again.
    StartLevel({{.number = 6, .bot = {2}}, {.number = 7}, {.number = 2, .isFlip = false}},
               {{.number = 5}});
    card("b0").Click();
    card("b1").Click();
    Advance(0.5);
    EXPECT_TRUE(card("b2").isFlip);
    // Set after the plays to give round sums: the first undo costs 200 and the second 400, leaving
    // 100.
    player().gold = 700;
    cc().ClickButtonReturn();
    // The table is closed while the card flies back, which is why the second undo waits for half a
    // second.
    EXPECT_FALSE(cc().canClickCard);
    EXPECT_EQ(player().gold, 500);
    Advance(0.5);
    EXPECT_TRUE(cc().canClickCard);
    cc().ClickButtonReturn();
    EXPECT_EQ(player().gold, 100);
    Advance(0.5);
    EXPECT_EQ(gc().timesReturnCard, 2);
    // Undo runs backwards, b1 and then b0, and each card rejoins at the end of the list instead of
    // at its old index.
    EXPECT_EQ(Board(), (std::vector<std::string>{"b2", "b1", "b0"}));
    EXPECT_TRUE(card("b0").isFlip);
    EXPECT_FALSE(card("b0").isSolved);
    EXPECT_FALSE(card("b2").isFlip);
    EXPECT_EQ(card("b2").top, 1);
    EXPECT_EQ(Waste(), std::vector<std::string>{"s0"});
    EXPECT_EQ(card("b0").gameObject()->localPosition.x, card("b0").initPosition.x);
}

// The rising 4 steps at each turn of the stack: to 5 with the automatic s1, to 6 with s0. Undo
// takes back only the last step, so it ends at 5.
TEST_F(Undo, StackCardGoesBackFaceDownOnTopAndRisingCardsStepBack) {
    StartLevel({{.number = 4, .solvingType = S::Up}, {.number = 11}},
               {{.number = 2}, {.number = 9}});
    EXPECT_EQ(card("b0").number, 5);  // s1 turned by itself
    TurnStack();
    EXPECT_EQ(card("b0").number, 6);
    cc().ClickButtonReturn();
    Advance(0.5);
    EXPECT_EQ(Stack(), std::vector<std::string>{"s0"});
    EXPECT_FALSE(card("s0").isFlip);
    EXPECT_EQ(card("b0").number, 5);
    EXPECT_EQ(Waste(), std::vector<std::string>{"s1"});
    // s0 has left the undo history along with the waste, and s1 remains in it.
    EXPECT_EQ(Ids(cc().listLastCards), std::vector<std::string>{"s1"});
}

TEST_F(Undo, NothingToUndoAfterAGoldCardOrAFunctionLanding) {
    StartLevel({{.number = 6, .solvingType = S::Gold}, {.number = 9}}, {{.number = 5}});
    card("b0").Click();
    int gold = player().gold;
    cc().ClickButtonReturn();
    // The level starts with 10000 gold, so the undo is refused for lack of a move to take back and
    // not for its price.
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(gc().timesReturnCard, 0);
}

}  // namespace
}  // namespace nebrix::testing
