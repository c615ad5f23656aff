/*
 * Plays cards with special behaviour on a small table and checks what they do to the waste, gold,
 * streak and game state. StartLevel lays out board cards, addressed as b0, b1 and so on, and stack
 * cards s0, s1 and so on; the last stack card listed becomes the first waste card. Effects take
 * game time, so tests click, then Advance past the flight or animation before reading the result.
 */
#include "board/TableWorld.h"

#include "board/BomTimer.h"
#include "board/CardLayout.h"

namespace nebrix::testing {
namespace {

using S = Types::SolvingType;
using F = Types::FuncType;

class SpecialCard : public TableWorld {};

// b1 (2) goes on s0 (1), then the locked 3 fits on that 2. The lock opens at the cost of b1, so s0
// is the waste top again.
TEST_F(SpecialCard, OpeningALockUsesUpTheWasteTop) {
    StartLevel({{.number = 3, .solvingType = S::Lock}, {.number = 2}}, {{.number = 1}});
    card("b1").Click();
    card("b0").Click();
    EXPECT_EQ(card("b0").solvingType, S::Lock);  // still locked while the card flies
    Advance(0.5);
    EXPECT_EQ(card("b0").solvingType, S::Normal);
    EXPECT_FALSE(card("b0").isSolved);
    EXPECT_FALSE(card("b1").gameObject()->activeSelf());
    EXPECT_EQ(Waste(), std::vector<std::string>{"s0"});
    EXPECT_EQ(CountSound("ClearLock"), 1);
    EXPECT_TRUE(cc().listLastCards.empty());
    // Now played as a plain card on what lay under the used card: 3 does not fit on 1.
    card("b0").Click();
    EXPECT_FALSE(card("b0").isSolved);
}

// The 5 fits s1 (6), the sole waste card. Using it up would leave the waste empty, so the next
// stack card is turned without a tap, and clicks stay closed until it lands.
TEST_F(SpecialCard, OpeningTheLastLockOnAOneCardWasteTapsTheStack) {
    StartLevel({{.number = 5, .solvingType = S::Lock}}, {{.number = 7}, {.number = 6}});
    card("b0").Click();
    Advance(0.5);
    EXPECT_FALSE(cc().canClickCard);  // s0 turning
    Advance(0.75);
    EXPECT_EQ(WasteTopId(), "s0");
}

TEST_F(SpecialCard, BombCountsDownAndEndsTheLevelAfterThirtySeconds) {
    StartLevel({{.number = 9, .solvingType = S::Bom}, {.number = 2}}, {{.number = 6}});
    Card& bomb = card("b0");
    ASSERT_GT(bomb.BombSecondsLeft(), 0);
    Advance(5);
    // Hiding the marker stops the count and sets it back; showing it starts a fresh one.
    platform::GameObject* marker = bomb.cardLayout->bom.get();
    marker->SetActive(false);
    // -1 means that no count is running.
    EXPECT_EQ(bomb.BombSecondsLeft(), -1);
    marker->SetActive(true);
    EXPECT_EQ(bomb.BombSecondsLeft(), 30);
    // Clears the earlier ticks, so the counts below cover the fresh 30 seconds alone.
    audio().entries.clear();
    Advance(1.0);
    EXPECT_EQ(bomb.BombSecondsLeft(), 29);
    EXPECT_EQ(bomb.cardLayout->bomTimer->timeTxt->text, "29");
    EXPECT_EQ(CountSound("BomCountDown"), 1);
    // 1.0 + 28.9 = 29.9 seconds into the count: the display is at 1 and the level must still be
    // running.
    Advance(28.9);
    EXPECT_EQ(bomb.BombSecondsLeft(), 1);
    EXPECT_EQ(gc().gameState, Types::GameState::Playing);
    Advance(0.1);
    EXPECT_EQ(gc().gameState, Types::GameState::Endgame);
    EXPECT_EQ(CountSound("BomExplosion"), 1);
    // One tick for each number from 29 down to 1; zero plays the explosion instead.
    EXPECT_EQ(CountSound("BomCountDown"), 29);
    Frame();
    EXPECT_EQ(bomb.BombSecondsLeft(), -1);
}

TEST_F(SpecialCard, DefusedBombStopsCounting) {
    StartLevel({{.number = 9, .solvingType = S::Bom}, {.number = 2}}, {{.number = 6}});
    Advance(24);
    cc().ClickFuncBom();
    // 24 + 10 = 34 seconds, past the point where a live bomb would have ended the level.
    Advance(10);
    EXPECT_EQ(gc().gameState, Types::GameState::Playing);
}

TEST_F(SpecialCard, BombPlayedByThePlayerPaysAndLeavesWithoutTheWasteCard) {
    StartLevel({{.number = 3, .bot = {1}, .solvingType = S::Bom},
                {.number = 9, .isFlip = false},
                {.number = 2}},
               {{.number = 1}});
    card("b2").Click();
    // Read after b2 was played, so the difference below is the bomb's own pay: 10 plus a streak of
    // 2.
    int gold = player().gold;
    card("b0").Click();
    Advance(0.5);
    EXPECT_TRUE(card("b0").isSolved);
    EXPECT_EQ(player().gold, gold + 12);
    EXPECT_EQ(gc().winTreak, 2);
    EXPECT_TRUE(card("b1").isFlip);
    // The bomb does not join the waste, and it takes b2, the card it was played on, with it.
    EXPECT_EQ(Waste(), std::vector<std::string>{"s0"});
    EXPECT_FALSE(card("b2").gameObject()->activeSelf());
    Advance(0.5);
    EXPECT_FALSE(card("b0").gameObject()->activeSelf());
    EXPECT_EQ(gc().gameState, Types::GameState::Playing);
}

// Each stack turn moves the rank by one. UpDeath goes 10, 11, 12, 13 and loses on reaching 13;
// DownDeath goes 4, 3, 2, 1 and loses on 1. The plain kinds wrap round instead, 1 to 13 and 13 to
// 1, and do not turn red.
TEST_F(SpecialCard, RisingAndFallingCardsStepAtEachTurnAndDeathCardsLose) {
    struct Case {
        S kind;
        int start, afterOne;
        bool redAfterOne;
        int turnsToLose;  // 0: never within three turns
    } cases[] = {{S::UpDeath, 10, 11, true, 3},
                 {S::DownDeath, 4, 3, true, 3},
                 {S::Down, 1, 13, false, 0},
                 {S::Up, 13, 1, false, 0}};
    for (const auto& c : cases) {
        StartLevel({{.number = c.start, .solvingType = c.kind}, {.number = 2, .isFlip = false}},
                   {{.number = 7}, {.number = 7}, {.number = 7}, {.number = 7}});
        card("b0").number = c.start;  // the first card turned by itself has stepped it once
        // Undoes any tint left by that automatic first step, so the colour check sees one turn's
        // effect.
        card("b0").SetFrontColor(platform::Color::White());
        TurnStack();
        EXPECT_EQ(card("b0").number, c.afterOne) << int(c.kind);
        EXPECT_EQ(card("b0").FrontColor() == platform::Color::Rgb255(255, 0, 0), c.redAfterOne)
            << int(c.kind);
        TurnStack();
        EXPECT_EQ(gc().gameState, Types::GameState::Playing);
        TurnStack();
        EXPECT_EQ(gc().gameState == Types::GameState::Endgame, c.turnsToLose == 3) << int(c.kind);
    }
}

TEST_F(SpecialCard, TwinsClearAsAPairAndShakeWithoutAPartner) {
    StartLevel({{.number = 3, .solvingType = S::TwinOne},
                {.number = 9, .solvingType = S::TwinTwo},
                {.number = 5, .solvingType = S::TwinOne}},
               {{.number = 12}});
    int gold = player().gold;
    card("b2").Click();  // pairs with the first face-up TwinTwo: b1
    EXPECT_FALSE(cc().canClickCard);
    EXPECT_EQ(gc().winTreak, 1);
    EXPECT_EQ(CountSound("TwinCard"), 1);
    Advance(1.3);
    EXPECT_TRUE(cc().canClickCard);
    // Both twins are paid at the one shared streak step: 2 x (10 + 1) = 22.
    EXPECT_EQ(player().gold, gold + 22);
    EXPECT_EQ(Board(), std::vector<std::string>{"b0"});
    EXPECT_EQ(Waste(), std::vector<std::string>{"s0"});
    // b0 is a TwinOne and the only TwinTwo has gone, so the click is refused as a wrong card.
    card("b0").Click();
    EXPECT_EQ(CountSound("WrongCard"), 1);
    EXPECT_FALSE(card("b0").isSolved);
}

// s2 is the first waste card and the turn brings up the rocket s1. The bomb counts as solved and
// towards the quest, yet pays nothing, unlike a bomb the player plays.
TEST_F(SpecialCard, RocketOnABombRemovesItWithoutGold) {
    StartLevel({{.number = 9, .solvingType = S::Bom}, {.number = 2, .isFlip = false}},
               {{.number = 3}, {.number = 1, .funcType = F::Rocket}, {.number = 4}});
    int gold = player().gold;
    TurnStack();
    Advance(0.5);
    EXPECT_TRUE(card("b0").isSolved);
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(player().questTarget->clearBomCard, 1);
}

}  // namespace
}  // namespace nebrix::testing
