#include "board/TableWorld.h"

#include "board/FxController.h"
#include "board/FxSpecial.h"

#include <iostream>

namespace nebrix::testing {
namespace {

using F = Types::FuncType;

class FuncCard : public TableWorld {
protected:
    std::string Banner() { return FxSpecial::Instance()->fxNameTxt->text; }
};

TEST_F(FuncCard, SubstitutionPicksTheFirstFunctionWithAFaceUpTarget) {
    struct Case {
        int turned;
        std::vector<int> kinds;  // face-up board kinds besides a plain card
        F landsAs;
    } cases[] = {
        {8, {2}, F::Unlock},    {8, {}, F::AddThree}, {8, {4}, F::Stop},
        {8, {3}, F::RemoveBom}, {9, {4, 2}, F::Stop}, {9, {2}, F::Unlock},
        {9, {3}, F::RemoveBom}, {9, {}, F::AddThree}, {4, {3}, F::RemoveBom},
        {4, {8, 2}, F::Unlock}, {4, {9}, F::Stop},    {8, {2, 3}, F::Unlock},
    };
    for (const auto& c : cases) {
        std::vector<BoardCard> board{{.number = 11}};
        for (int k : c.kinds) board.push_back({.number = 12, .solvingType = k});
        StartLevel(board, {{.number = 3}, {.number = 5, .funcType = c.turned}, {.number = 2}});
        cc().ClickTopCardStack();
        EXPECT_EQ(card("s1").funcType, c.landsAs) << c.turned;
        Advance(0.8);
    }
}

TEST_F(FuncCard, FaceDownBombDoesNotKeepARemoveBomCard) {
    StartLevel({{.number = 11}, {.number = 12, .isFlip = false, .solvingType = 3}},
               {{.number = 3}, {.number = 5, .funcType = 9}, {.number = 2}});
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
    board.push_back({.number = 9, .solvingType = 6});  // twins are never swallowed
    StartLevel(board, {{.number = 3}, {.number = 1, .funcType = 2}, {.number = 4}});
    int gold = player().gold;
    TurnStack();  // lands at 0.7 s: b0 goes at once
    EXPECT_EQ(Banner(), "NEBRIX CARD");
    EXPECT_FALSE(cc().canClickCard);
    Advance(0.5);  // b0 has finished its flight, b1 is in the air
    EXPECT_EQ(Board(), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b7"}));
    Advance(0.5);
    EXPECT_EQ(Board(), (std::vector<std::string>{"b2", "b3", "b4", "b5", "b6", "b7"}));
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
               {{.number = 3}, {.number = 1, .funcType = 2}, {.number = 4}});
    TurnStack();
    Advance(0.45);
    EXPECT_EQ(gc().gameState, Types::GameState::Playing);
    Advance(0.5);
    EXPECT_EQ(gc().gameState, Types::GameState::Endgame);
}

TEST_F(FuncCard, RocketsClearTheirTargetsLockStaysAsNormalGoldPays) {
    StartLevel({{.number = 9, .solvingType = 2}, {.number = 9, .solvingType = 10}, {.number = 9}},
               {{.number = 3}, {.number = 1, .funcType = 3}, {.number = 4}});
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
    EXPECT_GE(paid, 500 + 1 + 12);
    EXPECT_LE(paid, 999 + 1 + 12) << paid;
    Advance(0.1);
    EXPECT_TRUE(cc().listLastCards.empty());  // withdrawn at the end
    EXPECT_EQ(CardController::FindCardById("s1"), nullptr);
}

TEST_F(FuncCard, ClearRedClearsRedPlayableKindsOneEveryFifthOfASecond) {
    StartLevel({{.number = 2, .suit = 3},
                {.number = 8, .suit = 1},
                {.number = 12, .suit = 4},
                {.number = 5, .suit = 4, .solvingType = 2},
                {.number = 6, .suit = 3, .isFlip = false}},
               {{.number = 3}, {.number = 1, .funcType = 6}, {.number = 4}});
    TurnStack();  // landing at 0.7: b0 cleared at once
    EXPECT_EQ(Banner(), "CLEAR RED CARD");
    EXPECT_TRUE(card("b0").isSolved);
    EXPECT_FALSE(card("b2").isSolved);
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
    StartLevel({{.number = 9}, {.number = 3}},
               {{.number = 3}, {.number = 1, .funcType = 10}, {.number = 4}});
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
    StartLevel({{.number = 9}, {.number = 3, .isFlip = false, .solvingType = 2}},
               {{.number = 3}, {.number = 1, .funcType = 11}, {.number = 4}});
    TurnStack();
    EXPECT_EQ(Banner(), "SEE ALL CARDS");
    EXPECT_EQ(CountSound("Booster"), 2);
    Card& seen = card("b1");
    EXPECT_TRUE(seen.isSee);
    EXPECT_FALSE(seen.isFlip);
    EXPECT_EQ(seen.FrontColor(), platform::Color::Rgb255(0, 255, 5));
    seen.Click();
    EXPECT_FALSE(seen.isSolved);
    Advance(1.0);
    EXPECT_FALSE(FxSpecial::Instance()->fx->activeSelf());
}

TEST_F(FuncCard, DeathTurnsTheNextCardAtOnceAndNothingWhenTheStackIsEmpty) {
    StartLevel({{.number = 9}}, {{.number = 6}, {.number = 1, .funcType = 12}, {.number = 4}});
    TurnStack();
    EXPECT_EQ(Banner(), "DEALTH CARD");
    EXPECT_FALSE(cc().canClickCard);  // s0 is already turning
    Advance(0.75);
    EXPECT_EQ(WasteTopId(), "s0");
    EXPECT_TRUE(cc().stackCards.empty());
}

TEST_F(FuncCard, UnlockStopDefuseTurnFaceUpCardsNormalWithoutPay) {
    struct Case {
        int func, kind;
        const char* banner;
    } cases[] = {{4, 2, "UNLOCK CARD"}, {8, 5, "STOP CARD"}, {9, 3, "CLEAR BOMB CARD"}};
    for (const auto& c : cases) {
        StartLevel({{.number = 9, .solvingType = c.kind},
                    {.number = 9, .isFlip = false, .solvingType = c.kind}},
                   {{.number = 3}, {.number = 1, .funcType = c.func}, {.number = 4}});
        int gold = player().gold;
        TurnStack();
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(card("b0").solvingType, Types::SolvingType::Normal);
        EXPECT_EQ(card("b1").solvingType, static_cast<Types::SolvingType>(c.kind));
        EXPECT_EQ(player().gold, gold);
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
    Advance(0.51);
    EXPECT_FALSE(FxSpecial::Instance()->fx->activeSelf());
}

}  // namespace
}  // namespace nebrix::testing
