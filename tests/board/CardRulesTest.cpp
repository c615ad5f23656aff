/*
 * Checks the basic rules of play: which ranks fit, what a cleared card pays, when covered cards
 * turn over, hints, undo, winning and the opening deal. Most tests start a tiny level whose last
 * listed stack card is already the waste top, click board cards by id, and read the cards, the
 * controllers and the recorded sounds. Turning, shaking and dealing run on game time, so the order
 * of Click and Advance is part of what is tested.
 */
#include "board/TableWorld.h"

#include "board/CardLayout.h"
#include "board/LoadingSolvingCard.h"

namespace nebrix::testing {
namespace {

using S = Types::SolvingType;
using Suit = Types::CardSuit;

class CardRules : public TableWorld {};

// Whether the card's face is shown (a face is made only when first needed).
bool FaceShown(const Card& c) {
    // The order matters: a card has no layout until it lands, and no face until one is needed, so
    // both pointers are tested before use.
    return c.cardLayout && c.cardLayout->front && c.cardLayout->front->gameObject()->activeSelf();
}

// The stack's first card lands as the waste top; the board cards are tested against it.
TEST_F(CardRules, RankRuleAcceptsNeighboursAndTheKingAceWrapOnly) {
    // Ranks one apart fit, and so do 13 and 1 in either order. The wrap goes no further: 12 with 1
    // and 2 with 13 are refused, as are equal ranks.
    struct Case {
        int waste, card;
        bool fits;
    } cases[] = {{13, 1, true}, {13, 12, true}, {1, 2, true},   {1, 13, true}, {7, 6, true},
                 {7, 8, true},  {12, 1, false}, {2, 13, false}, {7, 7, false}, {7, 9, false}};
    for (const auto& c : cases) {
        // The extra 5 stays on the board, so clearing b0 does not win the level in the middle of a
        // case.
        StartLevel({{.number = c.card}, {.number = 5}}, {{.number = c.waste}});
        ASSERT_EQ(WasteTopId(), "s0");
        card("b0").Click();
        EXPECT_EQ(card("b0").isSolved, c.fits) << c.waste << " vs " << c.card;
        EXPECT_EQ(WasteTopId(), c.fits ? "b0" : "s0");
        EXPECT_EQ(CountSound("WrongCard"), c.fits ? 0 : 1);
    }
}

TEST_F(CardRules, ClearingPaysBasePlusStreakAndCountsQuests) {
    StartLevel(
        {{.number = 6, .suit = Suit::Diamond}, {.number = 7, .suit = Suit::Spade}, {.number = 2}},
        {{.number = 5}});
    // Starts the quest counters from zero, so the counts below come from these two plays.
    player().questTarget = QuestTarget{};
    int gold = player().gold;
    card("b0").Click();  // streak 1: 11
    card("b1").Click();  // streak 2: 12
    EXPECT_EQ(gc().winTreak, 2);
    EXPECT_EQ(player().gold, gold + 23);
    // The pay is split into 10 per card, 20 in all, and the streak part, 1 + 2 = 3; together they
    // are the 23 gained.
    EXPECT_EQ(gc().goldGetInGame, 20);
    EXPECT_EQ(gc().goldBonusGetInGame, 3);
    const QuestTarget& q = *player().questTarget;
    EXPECT_EQ(q.clearCard, 2);
    EXPECT_EQ(q.clearDiamondCard, 1);
    EXPECT_EQ(q.clearCardRed, 1);
    EXPECT_EQ(q.clearSpadeCard, 1);
    EXPECT_EQ(q.clearCardBlack, 1);
    EXPECT_EQ(Waste(), (std::vector<std::string>{"s0", "b0", "b1"}));
    EXPECT_EQ(Ids(cc().listLastCards), (std::vector<std::string>{"s0", "b0", "b1"}));
    // The cleared card sits under the waste node, drawn last.
    EXPECT_EQ(card("b1").gameObject()->parent(), cc().completeNode.get());
    EXPECT_EQ(cc().completeNode->children().back(), card("b1").gameObject());
}

TEST_F(CardRules, CoveredCardTurnsFaceUpOnlyWhenItsLastCoverGoes) {
    // b2 lies under b0 and b1.
    StartLevel(
        {{.number = 6, .bot = {2}}, {.number = 4, .bot = {2}}, {.number = 9, .isFlip = false}},
        {{.number = 5}});
    // top counts the cards still lying over this one; it must fall from 2 to 0 before the card
    // turns.
    EXPECT_EQ(card("b2").top, 2);
    card("b0").Click();
    EXPECT_EQ(card("b2").top, 1);
    EXPECT_FALSE(card("b2").isFlip);
    card("b1").Click();  // 4 does not fit on 6
    EXPECT_FALSE(card("b1").isSolved);
    // Lets the 0.7 s shake from the refused click end; until then b1 would ignore the next click.
    Advance(0.8);
    TurnStack();                                 // nothing left in the stack: the board stays
    // Changes the rank of b0, which is the waste top, so that the 4 becomes playable without
    // another card.
    cc().listCardsCompleted.back()->number = 5;  // a waste 5 for the 4
    card("b1").Click();
    EXPECT_EQ(card("b2").top, 0);
    EXPECT_TRUE(card("b2").isFlip);
    // Face shown 0.2 s after the flip, not at once.
    EXPECT_FALSE(FaceShown(card("b2")));
    Advance(0.21);
    EXPECT_TRUE(FaceShown(card("b2")));
}

TEST_F(CardRules, FaceDownCardsAreNeverPlayedAndMakeNoSound) {
    StartLevel({{.number = 6, .isFlip = false}, {.number = 6}}, {{.number = 5}});
    // The mark lets a card fit any rank, and the 6 would fit the 5 anyway, so being face down is
    // the one thing that stops this play.
    card("b0").canClickImmediately = true;
    card("b0").Click();
    EXPECT_FALSE(card("b0").isSolved);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CardRules, MarkedCardFitsAnyWasteAndShakingIgnoresClicks) {
    StartLevel({{.number = 10}, {.number = 3}, {.number = 9}}, {{.number = 5}});
    // 10 does not fit on 5, so the play succeeds through the mark alone. Playing the card uses the
    // mark up.
    card("b0").canClickImmediately = true;
    card("b0").Click();
    EXPECT_TRUE(card("b0").isSolved);
    EXPECT_FALSE(card("b0").canClickImmediately);
    // Two clicks on a wrong card within 0.7 s shake it once.
    card("b1").Click();
    Advance(0.3);
    card("b1").Click();
    EXPECT_EQ(CountSound("WrongCard"), 1);
    EXPECT_FALSE(card("b1").canClick);
    // 0.3 + 0.41 = 0.71 s after the first click, just past the shake. Had the second click
    // restarted it, the card would still be closed here.
    Advance(0.41);
    EXPECT_TRUE(card("b1").canClick);
    EXPECT_FLOAT_EQ(card("b1").gameObject()->localEulerAngles.z, 0);
}

// The text is the waste rank with +1 or -1 for a higher or lower card. It tests direction, not
// fit: a 9 over a waste 4 still gives "4+1". An ace or king on the waste and equal ranks give no
// text, though the hint itself is shown.
TEST_F(CardRules, HintTextFollowsTheWasteRank) {
    struct Case {
        int waste, card;
        const char* text;
    } cases[] = {{7, 6, "7-1"}, {7, 8, "7+1"}, {1, 2, ""}, {13, 12, ""}, {7, 7, ""}, {4, 9, "4+1"}};
    for (const auto& c : cases) {
        StartLevel({{.number = c.card}, {.number = 11}}, {{.number = c.waste}});
        card("b0").ShowHint();
        EXPECT_TRUE(card("b0").HintShown());
        EXPECT_EQ(card("b0").HintText(), c.text) << c.waste << "/" << c.card;
        card("b0").HiddenHint();
        EXPECT_FALSE(card("b0").HintShown());
    }
}

TEST_F(CardRules, LinkCardClickOnlyResetsTheHint) {
    StartLevel({{.number = 6, .solvingType = S::Link}, {.number = 2}}, {{.number = 5}});
    // A non-zero start makes the reset visible. The 6 would fit the 5, so it is the card's kind
    // that keeps it on the board.
    gc().timeHintCount = 2.5f;
    card("b0").Click();
    EXPECT_FALSE(card("b0").isSolved);
    EXPECT_TRUE(card("b0").canClick);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FLOAT_EQ(gc().timeHintCount, 0);
}

TEST_F(CardRules, UndoOfferedAfterPlainPlaysWithdrawnAfterGold) {
    StartLevel({{.number = 6}, {.number = 7, .solvingType = S::Gold}, {.number = 2}},
               {{.number = 5}});
    int gold = player().gold;
    card("b0").Click();
    EXPECT_EQ(cc().listLastCards.size(), 2u);
    card("b1").Click();  // gold card, streak 2
    EXPECT_TRUE(cc().listLastCards.empty());
    // Takes off the 11 paid for b0. What remains is the gold card's prize of 500 to 999 plus its
    // streak of 2.
    int paid = player().gold - gold - 11;
    EXPECT_GE(paid, 500 + 2);
    EXPECT_LE(paid, 999 + 2);
    // The prize is kept out of the streak bonus, which is 1 + 2 for the two plays.
    EXPECT_EQ(gc().goldBonusGetInGame, 1 + 2);
}

TEST_F(CardRules, EmptyingTheBoardWinsExactlyOnce) {
    // s1 (5) is the waste and s0 stays in the stack, so the win depends on the board being empty
    // and not on the stack.
    StartLevel({{.number = 6}, {.number = 7}}, {{.number = 1}, {.number = 5}});
    card("b0").Click();
    EXPECT_EQ(gc().gameState, Types::GameState::Playing);
    card("b1").Click();
    EXPECT_EQ(gc().gameState, Types::GameState::Endgame);
    EXPECT_TRUE(cc().solvingCards.empty());
    EXPECT_EQ(player().level, 12);  // advanced by the win sequence, after the bonus
    Advance(1.0);
    EXPECT_EQ(player().level, 13);
}

TEST_F(CardRules, DealLandsEachCardAfterItsShareOfTheFlyIn) {
    EXPECT_FLOAT_EQ(LoadingSolvingCard::DealTime(0, 1), 0.1f);
    EXPECT_FLOAT_EQ(LoadingSolvingCard::DealTime(23, 24), 1.2f);
    EXPECT_FLOAT_EQ(LoadingSolvingCard::DealTime(12, 24), 0.7f);
    RegisterAllScenes();
    // Replaces the layout of level 12 with a single board card. This and the player's level must
    // be set before the scene is built, which happens in the first frame after LoadScene.
    platform::Resources::Override("Level/Level12", LayoutJson({{.number = 6}}, {{.number = 5}}));
    BuildPersistentServices();
    PlayerData::Instance()->player.level = 12;
    platform::LoadScene("Game");
    Frame();  // the scene is built
    Frame();  // and starts: the deal begins now
    // Stops one 1/60 s frame short of the 0.1 s that DealTime(0, 1) gives, so the next frame is
    // the one that lands the card.
    Advance(0.1 - 1.0 / 60);
    EXPECT_FALSE(card("b0").cardLayout);
    Frame();
    EXPECT_TRUE(card("b0").cardLayout);
    EXPECT_FALSE(FaceShown(card("b0")));
    // Flip() 0.2 s after landing, and the face itself 0.2 s into the flip.
    Advance(0.2);
    // Still at full width as the flip starts. Halfway through, 0.1 s later, the card is narrower
    // but has no face yet; the face appears at 0.2 s.
    EXPECT_FLOAT_EQ(card("b0").gameObject()->localScale.x, 1);
    Advance(0.1);
    EXPECT_LT(card("b0").gameObject()->localScale.x, 1);
    EXPECT_FALSE(FaceShown(card("b0")));
    Advance(0.1);
    EXPECT_TRUE(FaceShown(card("b0")));
}

}  // namespace
}  // namespace nebrix::testing
