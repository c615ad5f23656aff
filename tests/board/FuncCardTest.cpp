/*
 * Plays function cards from the stack and checks what they do to the board, waste, gold and undo
 * history. Each case deals a small table, turns the card, then moves simulated time to just around
 * the moment an effect is due. Ids follow list order: b0, b1 on the board, s0, s1 in the stack.
 * The last stack entry is dealt to the waste, so in a three-card stack s1 turns next.
 */
#include "board/TableWorld.h"

#include "board/FxController.h"
#include "board/FxSpecial.h"

#include <iostream>

namespace nebrix::testing {
namespace {

using F = Types::FuncType;
using S = Types::SolvingType;
using Suit = Types::CardSuit;

class FuncCard : public TableWorld {
protected:
    // Reads the text alone, so it tells which banner was set, not whether it is still showing;
    // fx->activeSelf() tells that.
    std::string Banner() { return FxSpecial::Instance()->fxNameTxt->text; }
};

TEST_F(FuncCard, SubstitutionPicksTheFirstFunctionWithAFaceUpTarget) {
    // A turned card keeps its kind if it has a face-up target. Otherwise Stop, Unlock and
    // RemoveBom are tried in that order, with AddThree when none fits. RemoveBom facing Up and
    // Lock lands as Stop, while Unlock facing UpDeath and Lock stays Unlock, because its own
    // target counts first.
    struct Case {
        F turned;
        std::vector<S> kinds;  // face-up board kinds besides a plain card
        F landsAs;
    } cases[] = {
        {F::Stop, {S::Lock}, F::Unlock},
        {F::Stop, {}, F::AddThree},
        {F::Stop, {S::Up}, F::Stop},
        {F::Stop, {S::Bom}, F::RemoveBom},
        {F::RemoveBom, {S::Up, S::Lock}, F::Stop},
        {F::RemoveBom, {S::Lock}, F::Unlock},
        {F::RemoveBom, {S::Bom}, F::RemoveBom},
        {F::RemoveBom, {}, F::AddThree},
        {F::Unlock, {S::Bom}, F::RemoveBom},
        {F::Unlock, {S::UpDeath, S::Lock}, F::Unlock},
        {F::Unlock, {S::DownDeath}, F::Stop},
        {F::Stop, {S::Lock, S::Bom}, F::Unlock},
    };
    for (const auto& c : cases) {
        std::vector<BoardCard> board{{.number = 11}};
        for (S k : c.kinds) board.push_back({.number = 12, .solvingType = k});
        StartLevel(board, {{.number = 3}, {.number = 5, .funcType = c.turned}, {.number = 2}});
        // The kind is settled by the click itself, before the card lands, so no time passes here.
        cc().ClickTopCardStack();
        EXPECT_EQ(card("s1").funcType, c.landsAs) << int(c.turned);
        Advance(0.8);
    }
}

TEST_F(FuncCard, FaceDownBombDoesNotKeepARemoveBomCard) {
    // The one bomb lies face down and is no target, so RemoveBom turns into AddThree.
    StartLevel({{.number = 11}, {.number = 12, .isFlip = false, .solvingType = S::Bom}},
               {{.number = 3}, {.number = 5, .funcType = F::RemoveBom}, {.number = 2}});
    cc().ClickTopCardStack();
    EXPECT_EQ(card("s1").funcType, F::AddThree);
    Advance(0.75);
    EXPECT_EQ(Banner(), "+3 CARD");
    Advance(0.3 + 0.7);
    EXPECT_EQ(cc().stackCards.size(), 4u);                   // s0 plus three
    EXPECT_EQ(CardController::FindCardById("s1"), nullptr);  // destroyed the frame after
}

TEST_F(FuncCard, BlackHoleSwallowsFirstFiveHalfASecondApartAndKeepsTheWaste) {
    std::vector<BoardCard> board;
    for (int i = 0; i < 7; ++i) board.push_back({.number = 9});
    board.push_back({.number = 9, .solvingType = S::TwinOne});  // twins are never swallowed
    StartLevel(board, {{.number = 3}, {.number = 1, .funcType = F::Nebrix}, {.number = 4}});
    int gold = player().gold;
    TurnStack();  // lands at 0.7 s: b0 goes at once
    EXPECT_EQ(Banner(), "NEBRIX CARD");
    EXPECT_FALSE(cc().canClickCard);
    Advance(0.5);  // b0 has finished its flight, b1 is in the air
    EXPECT_EQ(Board(), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b7"}));
    Advance(0.5);
    EXPECT_EQ(Board(), (std::vector<std::string>{"b2", "b3", "b4", "b5", "b6", "b7"}));
    // Now 2.5 s after landing. The fifth card, b4, left at 2.0 s and has arrived; b5 and b6 are
    // beyond the limit of five.
    Advance(1.5);
    EXPECT_EQ(Board(), (std::vector<std::string>{"b5", "b6", "b7"}));
    EXPECT_TRUE(cc().canClickCard);
    EXPECT_EQ(WasteTopId(), "s2");
    EXPECT_EQ(CardController::FindCardById("s1"), nullptr);
    EXPECT_EQ(player().gold, gold);
    EXPECT_TRUE(cc().listLastCards.empty());
    EXPECT_FALSE(FxController::Instance()->nebrixHole->activeSelf());
}

TEST_F(FuncCard, BlackHoleOnTheLastCardsWinsAfterTheLastFlight) {
    StartLevel({{.number = 9}, {.number = 9}},
               {{.number = 3}, {.number = 1, .funcType = F::Nebrix}, {.number = 4}});
    TurnStack();
    // At 0.45 s the second card has not set off, as it leaves at 0.5 s. By 0.95 s it has arrived
    // and the empty board ends the level.
    Advance(0.45);
    EXPECT_EQ(gc().gameState, Types::GameState::Playing);
    Advance(0.5);
    EXPECT_EQ(gc().gameState, Types::GameState::Endgame);
}

TEST_F(FuncCard, RocketsClearTheirTargetsLockStaysAsNormalGoldPays) {
    // Targets are hit in board order. The lock uses up its rocket in opening, so b0 remains to be
    // played.
    StartLevel({{.number = 9, .solvingType = S::Lock},
                {.number = 9, .solvingType = S::Gold},
                {.number = 9}},
               {{.number = 3}, {.number = 1, .funcType = F::Rocket}, {.number = 4}});
    int gold = player().gold;
    TurnStack();
    EXPECT_EQ(CountSound("RocketFly"), 1);
    Advance(0.5);  // first hit: the lock opens and stays
    EXPECT_EQ(card("b0").solvingType, Types::SolvingType::Normal);
    EXPECT_FALSE(card("b0").isSolved);
    Advance(1.0);  // gold card, then the plain card
    EXPECT_TRUE(card("b1").isSolved);
    EXPECT_TRUE(card("b2").isSolved);
    EXPECT_EQ(WasteTopId(), "b2");
    int paid = player().gold - gold;
    // The gold card's prize is not a fixed sum, hence a range: 513 to 1012 in all.
    EXPECT_GE(paid, 500 + 1 + 12);
    EXPECT_LE(paid, 999 + 1 + 12) << paid;
    Advance(0.1);
    EXPECT_TRUE(cc().listLastCards.empty());  // withdrawn at the end
    EXPECT_EQ(CardController::FindCardById("s1"), nullptr);
}

TEST_F(FuncCard, ClearRedClearsRedPlayableKindsOneEveryFifthOfASecond) {
    // Just b0 and b2 qualify: b1 is black, b3 is locked and b4 is face down.
    StartLevel({{.number = 2, .suit = Suit::Diamond},
                {.number = 8, .suit = Suit::Spade},
                {.number = 12, .suit = Suit::Heart},
                {.number = 5, .suit = Suit::Heart, .solvingType = S::Lock},
                {.number = 6, .suit = Suit::Diamond, .isFlip = false}},
               {{.number = 3}, {.number = 1, .funcType = F::Red}, {.number = 4}});
    TurnStack();  // landing at 0.7: b0 cleared at once
    EXPECT_EQ(Banner(), "CLEAR RED CARD");
    EXPECT_TRUE(card("b0").isSolved);
    EXPECT_FALSE(card("b2").isSolved);
    // b1 is skipped without using up a time slot, so b2 goes 0.2 s after b0.
    Advance(0.2);
    EXPECT_TRUE(card("b2").isSolved);
    EXPECT_FALSE(card("b1").isSolved);
    EXPECT_FALSE(card("b3").isSolved);
    EXPECT_FALSE(card("b4").isSolved);
    EXPECT_EQ(WasteTopId(), "b2");
    // The first target left the history with the landing's withdrawal; the second stays.
    EXPECT_EQ(Ids(cc().listLastCards), std::vector<std::string>{"b2"});
}

TEST_F(FuncCard, WildStaysAsWasteTopAcceptsAnyRankAndWithdrawsUndo) {
    // The waste holds a 4, so b0, a 9, can be played only because of the wild. b1 keeps the board
    // from emptying, so the click does not end the level.
    StartLevel({{.number = 9}, {.number = 3}},
               {{.number = 3}, {.number = 1, .funcType = F::Wild}, {.number = 4}});
    TurnStack();
    EXPECT_EQ(WasteTopId(), "s1");
    EXPECT_TRUE(FxController::Instance()->wildFx->activeSelf());
    EXPECT_TRUE(cc().listLastCards.empty());
    EXPECT_TRUE(cc().canClickCard);
    card("b0").Click();
    EXPECT_TRUE(card("b0").isSolved);
    EXPECT_FALSE(FxController::Instance()->wildFx->activeSelf());
    EXPECT_EQ(player().questTarget->useWildCard, 1);
}

TEST_F(FuncCard, SeeShowsFacesGreenWithItsOwnBannerFirst) {
    // The 3 on b1 would fit the 4 on the waste, so rank is not what refuses the click below.
    StartLevel({{.number = 9}, {.number = 3, .isFlip = false, .solvingType = S::Lock}},
               {{.number = 3}, {.number = 1, .funcType = F::See}, {.number = 4}});
    TurnStack();
    EXPECT_EQ(Banner(), "SEE ALL CARDS");
    EXPECT_EQ(CountSound("Booster"), 2);
    Card& seen = card("b1");
    // Seeing a card does not turn it: isFlip, true for a face-up card, stays false.
    EXPECT_TRUE(seen.isSee);
    EXPECT_FALSE(seen.isFlip);
    EXPECT_EQ(seen.FrontColor(), platform::Color::Rgb255(0, 255, 5));
    seen.Click();
    EXPECT_FALSE(seen.isSolved);
    Advance(1.0);
    EXPECT_FALSE(FxSpecial::Instance()->fx->activeSelf());
}

TEST_F(FuncCard, DeathTurnsTheNextCardAtOnceAndNothingWhenTheStackIsEmpty) {
    StartLevel({{.number = 9}},
               {{.number = 6}, {.number = 1, .funcType = F::Death}, {.number = 4}});
    TurnStack();
    EXPECT_EQ(Banner(), "DEALTH CARD");
    EXPECT_FALSE(cc().canClickCard);  // s0 is already turning
    Advance(0.75);
    EXPECT_EQ(WasteTopId(), "s0");
    EXPECT_TRUE(cc().stackCards.empty());
}

TEST_F(FuncCard, UnlockStopDefuseTurnFaceUpCardsNormalWithoutPay) {
    struct Case {
        F func;
        S kind;
        const char* banner;
    } cases[] = {{F::Unlock, S::Lock, "UNLOCK CARD"},
                 {F::Stop, S::Down, "STOP CARD"},
                 {F::RemoveBom, S::Bom, "CLEAR BOMB CARD"}};
    for (const auto& c : cases) {
        // Both cards carry the same kind, so b1 shows that a face-down card is left alone.
        StartLevel({{.number = 9, .solvingType = c.kind},
                    {.number = 9, .isFlip = false, .solvingType = c.kind}},
                   {{.number = 3}, {.number = 1, .funcType = c.func}, {.number = 4}});
        int gold = player().gold;
        TurnStack();
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(card("b0").solvingType, Types::SolvingType::Normal);
        EXPECT_EQ(card("b1").solvingType, c.kind);
        EXPECT_EQ(player().gold, gold);
        // -1 stands for no countdown; the Lock and Down rows read the same as the defused bomb.
        EXPECT_EQ(card("b0").BombSecondsLeft(), -1);
        EXPECT_TRUE(cc().canClickCard);
    }
}

TEST_F(FuncCard, SecondBannerWithinASecondIsDroppedButSounds) {
    StartLevel({{.number = 9}}, {{.number = 6}});
    FxSpecial::Instance()->ShowFx("ROCKET CARD");
    Advance(0.5);
    FxSpecial::Instance()->ShowFx("WILD CARD");
    EXPECT_EQ(Banner(), "ROCKET CARD");
    EXPECT_EQ(CountSound("Booster"), 2);
    // This is 1.01 s after the first banner. The dropped one does not prolong it to 1.5 s.
    Advance(0.51);
    EXPECT_FALSE(FxSpecial::Instance()->fx->activeSelf());
}

}  // namespace
}  // namespace nebrix::testing
