#include "board/TableWorld.h"

#include "board/ClickGate.h"

#include <algorithm>

namespace nebrix::testing {
namespace {

using F = Types::FuncType;

class ClickGateTable : public TableWorld {
protected:
    int CountIn(const CardController::CardList& list, Card* c) {
        return static_cast<int>(std::count(list.begin(), list.end(), platform::Ref<Card>(c)));
    }
};

TEST(ClickGate, OpensOnlyWhenEveryHolderHasLetGo) {
    ClickGate gate;
    ClickGate::Hold a = gate.Take(), b = gate.Take();
    EXPECT_NE(a, b);
    ClickGate::Hold a2 = a;
    gate.Release(a);
    EXPECT_EQ(a, 0u);
    gate.Release(a2);  // the same hold twice
    gate.Release(a);   // and no hold at all
    EXPECT_FALSE(gate.Open());
    gate.Release(b);
    EXPECT_TRUE(gate.Open());
}

// A rocket's arrival opened the whole table while a stack card was still turning; a second tap
// then turned it again and it landed twice.
TEST_F(ClickGateTable, RocketArrivalDoesNotReopenATurningStackCard) {
    StartLevel({{.number = 9}, {.number = 9}, {.number = 9}},
               {{.number = 2}, {.number = 4}, {.number = 1, .funcType = F::Rocket}, {.number = 3}});
    TurnStack();   // the rocket card lands; its rockets arrive 0.5 s apart
    Advance(0.5);  // the first has arrived: the table is open again
    EXPECT_TRUE(cc().canClickCard);
    Card& s1 = card("s1");
    cc().ClickTopCardStack();
    Advance(0.5);  // the second rocket arrives while s1 is still turning
    EXPECT_FALSE(cc().canClickCard);
    cc().ClickTopCardStack();
    s1.Click();
    Advance(2.0);
    EXPECT_EQ(CountIn(cc().listCardsCompleted, &s1), 1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"s0"});
    EXPECT_TRUE(cc().canClickCard);
}

// The bought cards arrive while the first of them is already turning; the end of the adding
// sequence opened the table mid-turn, and two undos charged 200 + 400 for one card.
TEST_F(ClickGateTable, BoughtCardsArrivingDoNotReopenATurningStackCard) {
    StartLevel({{.number = 9}, {.number = 9}}, {{.number = 3}});
    LoadingStackCard::Instance()->chanceFuncCard = 0;
    ASSERT_TRUE(cc().stackCards.empty());
    gc().ClickButtonAddMoreCard();
    Advance(0.25);  // the first bought card is in: it is the top
    Card* first = cc().stackCards.back().get();
    cc().ClickTopCardStack();
    Advance(0.45);  // the other two are in, the first is still turning
    EXPECT_FALSE(cc().canClickCard);
    cc().ClickTopCardStack();
    first->Click();
    Advance(1.0);
    EXPECT_EQ(CountIn(cc().listCardsCompleted, first), 1);
    EXPECT_EQ(CountIn(cc().listLastCards, first), 1);
    int gold = player().gold;
    cc().ClickButtonReturn();
    Advance(0.6);
    cc().ClickButtonReturn();  // nothing left to take back
    Advance(0.6);
    EXPECT_EQ(player().gold, gold - 200);
    EXPECT_EQ(CountIn(cc().stackCards, first), 1);
    EXPECT_EQ(cc().stackCards.size(), 3u);
}

// Rockets still arriving while a black hole swallows: the cards being swallowed were played and
// paid, then destroyed off the waste pile, and the cards beneath lost a cover twice.
TEST_F(ClickGateTable, CardsBeingSwallowedAreOutOfPlayForTapsAndRockets) {
    // Nothing fits the waste when the stack is tapped, so no card shakes through its hit.
    StartLevel({{.number = 9},
                {.number = 5},
                {.number = 6, .bot = {7}},
                {.number = 2},
                {.number = 12},
                {.number = 2},
                {.number = 12, .bot = {7}},
                {.number = 5, .isFlip = false}},
               {{.number = 2},
                {.number = 1, .funcType = F::Nebrix},
                {.number = 1, .funcType = F::Rocket},
                {.number = 3}});
    TurnStack();  // rockets at b0..b4, arriving 0.5 s apart
    int gold = player().gold;
    Advance(0.5);  // b0 hit; the table is open
    cc().ClickTopCardStack();
    Advance(0.75);  // b1 hit; the black hole has landed and is swallowing b2
    EXPECT_TRUE(card("b1").isSolved);
    EXPECT_FALSE(cc().canClickCard);
    card("b2").Click();  // 6 on the waste's 5, were it open
    EXPECT_EQ(WasteTopId(), "b1");
    Advance(3.0);  // the rockets for b2..b4 reach cards already swallowed
    EXPECT_TRUE(cc().canClickCard);
    for (const auto& c : cc().listCardsCompleted) EXPECT_TRUE(c) << "destroyed on the waste pile";
    EXPECT_EQ(Waste(), (std::vector<std::string>{"s3", "b0", "b1"}));
    EXPECT_EQ(Board(), (std::vector<std::string>{"b7"}));
    EXPECT_EQ(card("b7").top, 0);
    EXPECT_TRUE(card("b7").isFlip);
    // Two rocket hits, each on a fresh streak of 1: 11 + 11.
    EXPECT_EQ(player().gold, gold + 22);
}

// A rocket marked every target it reached; a shaking card or a link card kept the mark and
// then fitted any rank for the rest of the level.
TEST_F(ClickGateTable, RocketLeavesNoMarkOnCardsItDoesNotAffect) {
    StartLevel({{.number = 6, .solvingType = Types::SolvingType::Link},
                {.number = 12},
                {.number = 9, .isFlip = false}},
               {{.number = 2}, {.number = 1, .funcType = F::Rocket}, {.number = 3}});
    TurnStack();
    Advance(0.55);       // the link card was hit; the table is open
    card("b1").Click();  // a Queen on the waste's 3: it shakes through the second hit
    EXPECT_FALSE(card("b1").canClick);
    Advance(1.5);
    for (const char* id : {"b0", "b1"}) {
        EXPECT_FALSE(card(id).isSolved) << id;
        EXPECT_FALSE(card(id).canClickImmediately) << id;
        EXPECT_FALSE(card(id).CheckHint()) << id;
    }
    // Nothing left marked: a stack tap shakes no card as a missed play.
    audio().entries.clear();
    TurnStack();
    EXPECT_EQ(CountSound("MissingCard"), 0);
}

}  // namespace
}  // namespace nebrix::testing
