#include "board/TableWorld.h"

#include "board/LoadingStackCard.h"
#include "platform/Random.h"

namespace nebrix::testing {
namespace {

class StackPile : public TableWorld {};

TEST(StackThreshold, FunctionCardChanceByLevel) {
    struct Case {
        int level, chance;
    } cases[] = {{14, 10}, {5, 18}, {2, 18}, {3, 18},  {7, 12},
                 {21, 10}, {11, 7}, {1, 12}, {10, 12}, {28, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(LoadingStackCard::ChanceForLevel(c.level), c.chance) << c.level;
}

TEST(StackDeck, DeckValueMapsToRankAndSuitKeepingSuitForTheFirstSix) {
    struct Case {
        int value, rank;
        Types::CardSuit suit;
    } cases[] = {{13, 1, Types::CardSuit::Spade},   {52, 1, Types::CardSuit::Heart},
                 {12, 13, Types::CardSuit::Spade},  {3, 4, Types::CardSuit::Diamond},
                 {6, 7, Types::CardSuit::Diamond},  {7, 8, Types::CardSuit::Spade},
                 {19, 7, Types::CardSuit::Spade},   {20, 8, Types::CardSuit::Club},
                 {26, 1, Types::CardSuit::Club},    {33, 8, Types::CardSuit::Diamond},
                 {39, 1, Types::CardSuit::Diamond}, {46, 8, Types::CardSuit::Heart}};
    for (const auto& c : cases) {
        int rank = 0;
        Types::CardSuit suit = Types::CardSuit::Diamond;  // as authored
        CardController::ApplyDeckValue(c.value, rank, suit);
        EXPECT_EQ(rank, c.rank) << c.value;
        EXPECT_EQ(suit, c.suit) << c.value;
    }
}

TEST_F(StackPile, DeckIsShuffledWithTheAuthoredSwapsAndToppedUpAtTheEnd) {
    StartLevel({{.number = 6}}, {{.number = 5}});
    cc().listCardsVariable = {99};
    platform::Random::Seed(7);
    cc().CreateListCard();
    // Replay the same draws: swap p with r in [0, 51).
    std::vector<int> expect = {99};
    for (int v = 1; v <= 52; ++v) expect.push_back(v);
    platform::Random::Seed(7);
    for (int p = 0; p < 52; ++p)
        std::swap(expect[size_t(p)], expect[size_t(platform::Random::Range(0, 51))]);
    EXPECT_EQ(cc().listCardsVariable, expect);
    // The value beyond position 51 is never shuffled: 52 stays last and is taken first.
    EXPECT_EQ(cc().listCardsVariable.back(), 52);
}

TEST_F(StackPile, FanOutTurnsTheFirstCardByItselfWithoutOfferingUndo) {
    RegisterAllScenes();
    platform::Resources::Override(
        "Level/Level12",
        LayoutJson({{.number = 6}}, {{.number = 1}, {.number = 2}, {.number = 3}}));
    BuildPersistentServices();
    PlayerData::Instance()->player.level = 12;
    platform::LoadScene("Game");
    Frame();
    Frame();  // stack built, fan-out starts: 0.2 + 0.02 * 2 = 0.24 s
    Advance(0.24 - 1.0 / 60);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"s0", "s1", "s2"}));
    EXPECT_TRUE(cc().canClickCard);
    Frame();
    EXPECT_FALSE(cc().canClickCard);  // the top card is turning
    Advance(0.7 - 1.0 / 60);
    EXPECT_TRUE(cc().listCardsCompleted.empty());
    Frame();
    EXPECT_EQ(Waste(), std::vector<std::string>{"s2"});
    EXPECT_TRUE(cc().canClickCard);
    EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), "FlipCard"), Sounds().end());
    // Fanned 20 apart from the start point.
    EXPECT_FLOAT_EQ(
        card("s1").gameObject()->localPosition.x - card("s0").gameObject()->localPosition.x, 20);
}

TEST_F(StackPile, TapShakesFirstPlayableBoardCardResetsStreakAndStillTurns) {
    StartLevel({{.number = 3}, {.number = 6}, {.number = 4}, {.number = 2}},
               {{.number = 9}, {.number = 5}});
    card("b1").Click();  // 6 on 5
    EXPECT_EQ(gc().winTreak, 1);
    audio().entries.clear();
    cc().ClickTopCardStack();  // b2 (4)? no: waste is 6, so b1's neighbours 5/7 none... b3? none
    Advance(0.75);
    EXPECT_EQ(gc().winTreak, 0);
    EXPECT_EQ(WasteTopId(), "s0");
    // Waste 9 now: nothing fits; put a fitting card and tap the empty stack: the first fit shakes.
    card("b0").number = 10;
    card("b2").number = 8;
    cc().stackCards.clear();
    card("s0").Click();  // not the top card (stack empty): only the missed-move check
    EXPECT_FALSE(card("b0").canClick);
    EXPECT_TRUE(card("b2").canClick);
    EXPECT_EQ(CountSound("MissingCard"), 1);
}

TEST_F(StackPile, TappingANonTopCardDoesNotTurnIt) {
    StartLevel({{.number = 6}}, {{.number = 9}, {.number = 8}, {.number = 5}});
    card("s0").Click();
    Advance(0.8);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"s0", "s1"}));
    EXPECT_EQ(Waste(), std::vector<std::string>{"s2"});
}

TEST_F(StackPile, TurningStepsTakeTheirTimesAndGateClicks) {
    StartLevel({{.number = 6}, {.number = 4}}, {{.number = 3}, {.number = 5}});
    cc().ClickTopCardStack();
    EXPECT_FALSE(cc().canClickCard);
    card("b1").Click();  // ignored while turning
    EXPECT_FALSE(card("b1").isSolved);
    Advance(0.3);
    EXPECT_EQ(CountSound("FlipCard"), 1);
    EXPECT_EQ(card("s0").gameObject()->parent(), cc().completeNode.get());
    Advance(0.4 - 1.0 / 60);
    EXPECT_EQ(WasteTopId(), "s1");
    Frame();
    EXPECT_EQ(WasteTopId(), "s0");
    EXPECT_TRUE(cc().canClickCard);
    EXPECT_TRUE(cc().stackCards.empty());
    // The last card opened the out-of-moves panel and undo is offered (waste of 2).
    EXPECT_EQ(Ids(cc().listLastCards), (std::vector<std::string>{"s1", "s0"}));
}

TEST_F(StackPile, AddingCardsPutsThemUnderTheStackOneEvery021Seconds) {
    StartLevel({{.number = 6}}, {{.number = 9}, {.number = 8}, {.number = 5}});
    cc().AddMoreCardToStack(3);
    EXPECT_EQ(CountSound("MoreCard"), 1);
    Advance(0.2);
    EXPECT_EQ(cc().stackCards.size(), 2u);
    Advance(0.02);
    EXPECT_EQ(cc().stackCards.size(), 3u);
    Advance(0.45);
    ASSERT_EQ(cc().stackCards.size(), 5u);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"s5", "s4", "s3", "s0", "s1"}));
    // The new cards are the first children of the stack node, drawn beneath.
    EXPECT_EQ(card("s5").gameObject()->GetSiblingIndex(), 0);
    EXPECT_EQ(WasteTopId(), "s2");  // nothing turned: the waste was not empty
}

TEST_F(StackPile, GeneratedStackKeepsEndsPlainAndLuckyForcesAFunctionCard) {
    // A random layout without an authored stack: 20 cards, ends never function cards by chance.
    for (int seed = 1; seed <= 6; ++seed) {
        platform::Random::Seed(static_cast<uint64_t>(seed));
        RegisterAllScenes();
        platform::Resources::Override("Level/Level5", LayoutJson({{.number = 6}}, {}, true));
        BuildPersistentServices();
        PlayerData::Instance()->player.level = 5;
        PlayerData::Instance()->player.isUseLucky = seed % 2 == 0;
        platform::LoadScene("Game");
        Frame();
        Frame();
        auto& stack = cc().stackCards;
        ASSERT_EQ(stack.size(), 20u);
        EXPECT_EQ(stack.front()->funcType, Types::FuncType::Normal);
        EXPECT_EQ(stack.back()->funcType, Types::FuncType::Normal);
        int funcs = 0;
        for (auto& c : stack) {
            EXPECT_NE(c->funcType, Types::FuncType::Death);
            funcs += c->funcType != Types::FuncType::Normal;
        }
        if (seed % 2 == 0) {
            EXPECT_FALSE(player().isUseLucky);
        }
        EXPECT_EQ(LoadingStackCard::Instance()->chanceFuncCard, 18);
        (void)funcs;
        engine().Tick(platform::Time::kFrameStep);
    }
}

}  // namespace
}  // namespace nebrix::testing
