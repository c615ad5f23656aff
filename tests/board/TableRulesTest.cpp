// The table's rules on their own: no scene, no frames.

#include "board/TableRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace nebrix {
namespace {

using S = Types::SolvingType;
using F = Types::FuncType;
using Q = Types::QuestType;
using V = TableRules::Verdict;
using Suit = Types::CardSuit;

// Builds a face-up card. Fields not set here keep their TableCard defaults, so each test changes
// just the field it is about on its own copy.
TableCard Up(int number, S kind = S::Normal, Suit suit = Suit::Spade) {
    return TableCard{.number = number, .suit = suit, .solvingType = kind, .isFlip = true};
}

// Rank neighbours wrap between 13 and 1: a 1 goes on a 13, but not on a 12, and equal ranks miss.
// The special rows fix which check wins: a marked card needs no waste at all, while a face-down
// card is refused even when it is marked or its rank would fit.
TEST(TableRules, RankRuleJudgesNeighboursWrapMarksWildAndFaceDown) {
    TableCard wild = Up(5);
    wild.funcType = F::Wild;
    TableCard down = Up(6);
    down.isFlip = false;
    // Copied after isFlip is cleared, so this 6 is both face down and marked. On a 5 it would fit
    // by rank too, yet FaceDown must win.
    TableCard markedDown = down;
    markedDown.canClickImmediately = true;
    TableCard marked = Up(9);
    marked.canClickImmediately = true;
    struct Case {
        TableCard card;
        std::optional<TableCard> waste;
        V verdict;
    } cases[] = {
        {Up(1), Up(13), V::RankFits},      {Up(12), Up(13), V::RankFits},
        {Up(2), Up(1), V::RankFits},       {Up(13), Up(1), V::RankFits},
        {Up(1), Up(12), V::NoFit},         {Up(13), Up(2), V::NoFit},
        {Up(7), Up(7), V::NoFit},          {Up(11), wild, V::WildFits},
        {marked, std::nullopt, V::Marked}, {markedDown, Up(5), V::FaceDown},
        {down, Up(5), V::FaceDown},        {Up(6), std::nullopt, V::EmptyWaste},
    };
    for (const Case& c : cases) {
        // A row without a waste card reaches Judge as a null pointer, which is how an empty waste
        // is passed. Otherwise the pointer refers into the row itself, which outlives the call.
        V v = TableRules::Judge(c.card, c.waste ? &*c.waste : nullptr);
        EXPECT_EQ(v, c.verdict) << c.card.number;
        // Only a face-up card that misses shakes.
        EXPECT_EQ(TableRules::ShakesOnFail(v), v == V::NoFit || v == V::EmptyWaste);
    }
    // A card already on its way off the board is no move for the hint.
    TableCard leaving = Up(6);
    // A 6 on a 5 fits by rank, so the refusal below can come only from isSolved. The plain 4 on
    // the same 5 then shows that the waste card is not the reason.
    leaving.isSolved = true;
    TableCard five = Up(5);
    EXPECT_FALSE(TableRules::Fits(leaving, &five));
    EXPECT_TRUE(TableRules::Fits(Up(4), &five));
}

// Locks the rule row of each listed kind. Gold clears by rank like a normal card but drops the
// undo, and twins and links are played without looking at the rank.
TEST(TableRules, EachKindPlaysAsItsRowSays) {
    using O = TableRules::Outcome;
    struct Case {
        S kind;
        bool rankRule;
        O outcome;
        bool keepsUndo;
    } cases[] = {
        {S::Normal, true, O::Clear, true},    {S::Up, true, O::Clear, true},
        {S::DownDeath, true, O::Clear, true}, {S::Gold, true, O::Clear, false},
        {S::Lock, true, O::OpenLock, false},  {S::Bom, true, O::ClearBom, false},
        {S::TwinOne, false, O::Twin, false},  {S::TwinTwo, false, O::Twin, false},
        {S::Link, false, O::Nothing, false},
    };
    for (const Case& c : cases) {
        const auto& rule = TableRules::PlayOf(c.kind);
        // The kind is printed as its integer value, so a failing row is found by its number in the
        // enum.
        EXPECT_EQ(rule.rankRule, c.rankRule) << int(c.kind);
        EXPECT_EQ(rule.outcome, c.outcome) << int(c.kind);
        EXPECT_EQ(rule.keepsUndo, c.keepsUndo) << int(c.kind);
    }
}

TEST(TableRules, QuestsCountTheCardItsSuitAndItsColour) {
    // Takes the suit as an int so that 0, an unset suit, can be passed too. The result is copied
    // into a vector because vector comparison checks length and order, so an extra or misplaced
    // quest also fails.
    auto quests = [](S kind, int suit) {
        auto q = TableRules::QuestsOf(kind, Suit(suit));
        return std::vector<Q>(q.begin(), q.end());
    };
    using QV = std::vector<Q>;
    // The parentheses keep the commas inside the braces from splitting the macro's arguments;
    // lists with a single quest can go without them.
    EXPECT_EQ(quests(S::Normal, 1), (QV{Q::ClearCard, Q::ClearSpadeCard, Q::ClearCardBlack}));
    EXPECT_EQ(quests(S::Normal, 2), (QV{Q::ClearCard, Q::ClearClubCard, Q::ClearCardBlack}));
    EXPECT_EQ(quests(S::Normal, 3), (QV{Q::ClearCard, Q::ClearDiamondCard, Q::ClearCardRed}));
    EXPECT_EQ(quests(S::Normal, 4), (QV{Q::ClearCard, Q::ClearHeartCard, Q::ClearCardRed}));
    EXPECT_EQ(quests(S::Normal, 0), QV{Q::ClearCard});  // an unset suit counts the card only
    // Suit and colour count for normal cards here but not for gold: suit 3 gives three quests on a
    // normal card and one on a gold card.
    EXPECT_EQ(quests(S::Gold, 3), QV{Q::ClearCard});
    EXPECT_EQ(quests(S::UpDeath, 1), QV{Q::ClearUpCard});
    EXPECT_EQ(quests(S::Down, 1), QV{Q::ClearDownCard});
    EXPECT_EQ(quests(S::Lock, 1), QV{Q::ClearLockCard});
    EXPECT_EQ(quests(S::Bom, 1), QV{Q::ClearBomCard});
    EXPECT_TRUE(quests(S::TwinOne, 1).empty());
}

// The last two arguments are alternatives. A normal card takes the base and ignores the gold draw,
// 10 + 3 = 13; a gold card takes the draw and ignores the base, 640 + 2 = 642. The credit is the
// sum of the inGame and bonus parts.
TEST(TableRules, PayIsBaseOrGoldDrawPlusTheStreak) {
    auto pay = TableRules::PayFor(S::Normal, 3, 10, 777);
    EXPECT_EQ(pay.credit, 13);
    EXPECT_EQ(pay.inGame, 10);
    EXPECT_EQ(pay.bonus, 3);
    pay = TableRules::PayFor(S::Gold, 2, 20, 640);
    EXPECT_EQ(pay.credit, 642);
    EXPECT_EQ(pay.inGame, 640);
    EXPECT_EQ(pay.bonus, 2);
}

// LoseCover changes the count it is given and returns true just on the call that reaches zero: 2
// to 1 is false, 1 to 0 is true, and a further call leaves 0 and is false. A caller can therefore
// turn a card face up on true without doing it twice.
TEST(TableRules, ACoverDropsToZeroOnceAndNoFurther) {
    int top = 2;
    EXPECT_FALSE(TableRules::LoseCover(top));
    EXPECT_TRUE(TableRules::LoseCover(top));
    EXPECT_FALSE(TableRules::LoseCover(top));
    EXPECT_EQ(top, 0);
}

// Plain rising and falling cards wrap round, 13 to 1 and 1 to 13, without harm. The death kinds
// lose on arriving at the end, 12 to 13 or 2 to 1; the rows that stop two short of it, at 11 and
// at 3, warn instead.
TEST(TableRules, RisingAndFallingCardsStepWarnAndLose) {
    struct Case {
        S kind;
        int from, to;
        bool warns, loses;
    } cases[] = {
        {S::Up, 13, 1, false, false},      {S::Down, 1, 13, false, false},
        {S::UpDeath, 10, 11, true, false}, {S::UpDeath, 12, 13, false, true},
        {S::DownDeath, 4, 3, true, false}, {S::DownDeath, 2, 1, false, true},
        {S::Normal, 5, 5, false, false},
    };
    for (const Case& c : cases) {
        auto step = TableRules::StepAtTurn(c.kind, c.from);
        EXPECT_EQ(step.number, c.to) << int(c.kind) << " from " << c.from;
        EXPECT_EQ(step.warns, c.warns) << int(c.kind) << " from " << c.from;
        EXPECT_EQ(step.loses, c.loses) << int(c.kind) << " from " << c.from;
        // A normal card does not move at a turn, so it has no step to take back. For the others
        // StepBack must invert the step across the wrap as well: an Up card at 1 goes back to 13.
        if (!TableRules::RisesOrFalls(c.kind)) continue;
        EXPECT_EQ(TableRules::StepBack(c.kind, c.to), c.from);
    }
}

// The result can be empty, which is what a kind without a partner gives, so callers have to test
// it before use.
TEST(TableRules, TwinsPairAcrossKindsOnly) {
    EXPECT_EQ(TableRules::PartnerOf(S::TwinOne), S::TwinTwo);
    EXPECT_EQ(TableRules::PartnerOf(S::TwinTwo), S::TwinOne);
    EXPECT_FALSE(TableRules::PartnerOf(S::Normal));
}

TEST(TableRules, EffectsTakeOnlyFaceUpCardsOfTheirKinds) {
    using T = TableRules::Targets;
    // Face up, this normal spade would be a target for several effects; face down it must be one
    // for none.
    TableCard faceDown = Up(3);
    faceDown.isFlip = false;
    struct Case {
        TableCard card;
        // The complete list for the card: a target missing here must refuse it. A colour effect
        // takes the normal, gold and falling cards of its colour, but not the heart that is a
        // lock.
        std::vector<T> takenBy;
    } cases[] = {
        {Up(3, S::Normal, Suit::Heart), {T::Nebrix, T::Rocket, T::Red}},
        {Up(3, S::Gold, Suit::Club), {T::Nebrix, T::Rocket, T::Black}},
        {Up(3, S::Down, Suit::Diamond), {T::Nebrix, T::Rocket, T::Red, T::NeedStop}},
        {Up(3, S::Lock, Suit::Heart), {T::Nebrix, T::Rocket, T::Lock}},
        {Up(3, S::Bom, Suit::Spade), {T::Nebrix, T::Rocket, T::Bom}},
        {Up(3, S::Link, Suit::Spade), {T::Nebrix, T::Rocket}},
        {Up(3, S::TwinOne, Suit::Heart), {}},
        {faceDown, {}},
    };
    // Each card is tried against this whole list, so a new target has to be added here before the
    // rows say anything about it.
    const T all[] = {T::Nebrix, T::Rocket, T::Red, T::Black, T::Lock, T::Bom, T::NeedStop};
    for (const Case& c : cases)
        for (T t : all) {
            bool want = std::find(c.takenBy.begin(), c.takenBy.end(), t) != c.takenBy.end();
            EXPECT_EQ(TableRules::IsTarget(t, c.card), want)
                << "kind " << int(c.card.solvingType) << " target " << int(t);
        }
}

// Each function has its own order of fallbacks. RemoveBom without a bomb tries Stop, then Unlock;
// Stop tries Unlock before RemoveBom; Unlock tries Stop before RemoveBom. With none of the three
// possible the card becomes AddThree.
TEST(TableRules, AFunctionWithNoTargetTakesTheFirstOfItsRowThatHasOne) {
    struct Case {
        F turned;
        // True means the board still holds a card of that group, so {false, true, true} turns
        // RemoveBom into Stop because upDown comes first in its row.
        TableRules::Board board;  // bom, upDown, lock
        F landsAs;
    } cases[] = {
        {F::RemoveBom, {true, true, true}, F::RemoveBom},
        {F::RemoveBom, {false, true, true}, F::Stop},
        {F::RemoveBom, {false, false, true}, F::Unlock},
        {F::RemoveBom, {false, false, false}, F::AddThree},
        {F::Stop, {true, false, true}, F::Unlock},
        {F::Stop, {true, false, false}, F::RemoveBom},
        {F::Unlock, {true, true, false}, F::Stop},
        {F::Unlock, {true, false, false}, F::RemoveBom},
        {F::Unlock, {false, false, false}, F::AddThree},
        {F::Rocket, {false, false, false}, F::Rocket},  // only those three change
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableRules::SubstituteAtTurn(c.turned, c.board), c.landsAs) << int(c.turned);
}

TEST(TableRules, OnlyPlainAndWildCardsStayOnTheWasteAndOnlyPlainKeepsUndo) {
    // Walks the function types by value, so the three flags are checked for each number from 1 to
    // 12 and a failure prints that number.
    for (int f = 1; f <= 12; ++f) {
        const auto& landing = TableRules::LandingOf(F(f));
        EXPECT_EQ(landing.staysOnWaste, F(f) == F::Normal || F(f) == F::Wild) << f;
        EXPECT_EQ(landing.keepsUndo, F(f) == F::Normal) << f;
        // Black hole, rockets and +3 keep the table closed until their effect ends.
        bool effectOpens = F(f) == F::Nebrix || F(f) == F::Rocket || F(f) == F::AddThree;
        EXPECT_EQ(landing.opensAtLanding, !effectOpens) << f;
    }
    // The banner is a C string, so its characters are compared rather than its address.
    EXPECT_STREQ(TableRules::LandingOf(F::Death).banner, "DEALTH CARD");
    EXPECT_EQ(TableRules::LandingOf(F::Wild).quest, Q::UseWildCard);
}

// The text starts from the first rank, the waste's, and the second decides the sign. At 13 and 1
// the text is empty even for the neighbours 12 and 2, and equal ranks give none either.
TEST(TableRules, HintTextAndFunctionCardChanceFollowTheirTables) {
    EXPECT_EQ(TableRules::HintText(7, 6), "7-1");
    EXPECT_EQ(TableRules::HintText(7, 8), "7+1");
    EXPECT_EQ(TableRules::HintText(4, 9), "4+1");  // from the waste alone
    EXPECT_EQ(TableRules::HintText(13, 12), "");
    EXPECT_EQ(TableRules::HintText(1, 2), "");
    EXPECT_EQ(TableRules::HintText(7, 7), "");
    struct Case {
        // The chance does not fall steadily with the level: 10 gives 12 and 11 gives 7, but 14 and
        // 21 give 10. A level's value can't be worked out from its neighbours.
        int level, chance;
    } cases[] = {{14, 10}, {5, 18}, {7, 12}, {21, 10}, {11, 7}, {2, 18}, {10, 12}};
    for (const Case& c : cases) EXPECT_EQ(TableRules::ChanceFuncCard(c.level), c.chance) << c.level;
}

}  // namespace
}  // namespace nebrix
