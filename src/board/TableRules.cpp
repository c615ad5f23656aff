/*
 * Answers what playing, clearing, turning or landing a card does, from plain values alone. The
 * lookups by kind or function hand out references and spans into static tables, so a caller may
 * keep them but not alter them, and no state passes from one call to the next. The only argument
 * changed is the cover count in LoseCover. For a stack card, SubstituteAtTurn must settle the
 * function before LandingOf is asked for its row.
 */
#include "board/TableRules.h"

#include <array>

namespace nebrix {

using S = Types::SolvingType;
using F = Types::FuncType;
using Q = Types::QuestType;

// --- Playing a board card -----------------------------------------------------------------------

const TableRules::PlayRule& TableRules::PlayOf(S kind) {
    // rank rule, outcome, hides the wild mark, keeps undo, undo decided first
    static const PlayRule kClear{true, Outcome::Clear, true, true, false};
    // Gold plays like a plain card but withdraws undo.
    static const PlayRule kGold{true, Outcome::Clear, true, false, false};
    // Undo is decided first because opening a lock turns the card into a plain one; asked
    // afterwards, the kind would give kClear's answer, which keeps undo.
    static const PlayRule kLock{true, Outcome::OpenLock, false, false, true};
    static const PlayRule kBom{true, Outcome::ClearBom, false, false, true};
    // No rank rule for twins: the partner decides, not the waste.
    static const PlayRule kTwin{false, Outcome::Twin, false, false, false};
    static const PlayRule kLink{false, Outcome::Nothing, false, false, false};
    switch (kind) {
        case S::Normal:
        case S::Up:
        case S::Down:
        case S::UpDeath:
        case S::DownDeath:
            return kClear;
        case S::Gold:
            return kGold;
        case S::Lock:
            return kLock;
        case S::Bom:
            return kBom;
        case S::TwinOne:
        case S::TwinTwo:
            return kTwin;
        case S::Link:
            break;
    }
    // Link comes here by its break; a value outside the enum gets the same do-nothing rule.
    return kLink;
}

std::span<const Q> TableRules::QuestsOf(S kind, Types::CardSuit suit) {
    // Plain cards: the card, then its suit, then its colour; an unset suit adds neither.
    static constexpr std::array<std::array<Q, 3>, 4> kBySuit{{
        {Q::ClearCard, Q::ClearSpadeCard, Q::ClearCardBlack},
        {Q::ClearCard, Q::ClearClubCard, Q::ClearCardBlack},
        {Q::ClearCard, Q::ClearDiamondCard, Q::ClearCardRed},
        {Q::ClearCard, Q::ClearHeartCard, Q::ClearCardRed},
    }};
    static constexpr Q kCard[] = {Q::ClearCard};
    static constexpr Q kLock[] = {Q::ClearLockCard};
    static constexpr Q kBom[] = {Q::ClearBomCard};
    static constexpr Q kUp[] = {Q::ClearUpCard};
    static constexpr Q kDown[] = {Q::ClearDownCard};
    switch (kind) {
        case S::Normal: {
            // Suits count from 1 in the order of kBySuit's rows, so suit 3 reads row 2, the
            // diamonds. An unset suit of 0 gives -1 and falls through to the plain counter.
            int i = static_cast<int>(suit) - 1;
            if (i >= 0 && i < 4) return kBySuit[static_cast<size_t>(i)];
            return kCard;
        }
        case S::Gold:
            // Gold counts as a cleared card only, whatever its suit.
            return kCard;
        case S::Lock:
            return kLock;
        case S::Bom:
            return kBom;
        case S::Up:
        case S::UpDeath:
            return kUp;
        case S::Down:
        case S::DownDeath:
            return kDown;
        default:
            // Twins and links add to no quest counter.
            return {};
    }
}

// The credit is the sum of the other two parts. With a streak of 3 and a base reward of 50 it is
// 53, split into 50 and 3; a gold card drawn at 640 gives 643, split into 640 and 3.
TableRules::Pay TableRules::PayFor(S kind, int streak, int baseReward, int goldDraw) {
    int base = kind == S::Gold ? goldDraw : baseReward;
    return Pay{base + streak, base, streak};
}

// True just once per card, on the step from 1 to 0: a count of 2 drops to 1 and gives false, and a
// count already at 0 stays there and gives false.
bool TableRules::LoseCover(int& top) {
    if (top <= 0) return false;
    return --top == 0;
}

// --- Special kinds ----------------------------------------------------------------------------

std::optional<S> TableRules::PartnerOf(S kind) {
    if (kind == S::TwinOne) return S::TwinTwo;
    if (kind == S::TwinTwo) return S::TwinOne;
    return std::nullopt;
}

bool TableRules::RisesOrFalls(S kind) {
    return kind == S::Up || kind == S::Down || kind == S::UpDeath || kind == S::DownDeath;
}

TableRules::Step TableRules::StepAtTurn(S kind, int number) {
    switch (kind) {
        case S::Up:
            return {Raise(number), false, false};
        case S::UpDeath: {
            int n = Raise(number);
            // Both flags look at the number after the step: 10 becomes 11 and warns, 12 becomes 13
            // and loses. Reaching 12 sets neither flag.
            return {n, n == 11, n == 13};
        }
        case S::Down:
            return {Lower(number), false, false};
        case S::DownDeath: {
            int n = Lower(number);
            // The mirror image: 4 becomes 3 and warns, 2 becomes 1 and loses.
            return {n, n == 3, n == 1};
        }
        default:
            return {number, false, false};
    }
}

// Undoes StepAtTurn over the whole range 1 to 13, wrap included: Up takes 13 to 1, and Lower
// brings 1 back to 13.
int TableRules::StepBack(S kind, int number) {
    if (kind == S::Up || kind == S::UpDeath) return Lower(number);
    if (kind == S::Down || kind == S::DownDeath) return Raise(number);
    return number;
}

// --- Function cards -----------------------------------------------------------------------------

bool TableRules::IsTarget(Targets t, const TableCard& c) {
    if (!c.isFlip || c.isSolved) return false;
    // The colour effects leave locks, bombs, twins and links alone even when the suit matches.
    const bool plainKind =
        c.solvingType == S::Normal || RisesOrFalls(c.solvingType) || c.solvingType == S::Gold;
    switch (t) {
        case Targets::Nebrix:
        case Targets::Rocket:
            // Twins are left out because they clear as a pair; locks, bombs and links can be
            // taken.
            return !IsTwin(c.solvingType);
        case Targets::Red:
            return IsRed(c.suit) && plainKind;
        case Targets::Black:
            return IsBlack(c.suit) && plainKind;
        case Targets::Lock:
            return c.solvingType == S::Lock;
        case Targets::Bom:
            return c.solvingType == S::Bom;
        case Targets::NeedStop:
            return RisesOrFalls(c.solvingType);
    }
    return false;
}

// Each row names the function, the board flag that lets it stay, and two replacements in order of
// preference. Stop with no rising or falling card, but with both a lock and a bomb, becomes Unlock
// because lock is listed first; with neither it becomes AddThree. Functions without a row come
// back unchanged.
F TableRules::SubstituteAtTurn(F func, Board b) {
    struct Row {
        F turned;
        bool Board::*keep;
        std::array<std::pair<bool Board::*, F>, 2> otherwise;
    };
    static constexpr Row kRows[] = {
        {F::RemoveBom, &Board::bom, {{{&Board::upDown, F::Stop}, {&Board::lock, F::Unlock}}}},
        {F::Stop, &Board::upDown, {{{&Board::lock, F::Unlock}, {&Board::bom, F::RemoveBom}}}},
        {F::Unlock, &Board::lock, {{{&Board::upDown, F::Stop}, {&Board::bom, F::RemoveBom}}}},
    };
    for (const Row& row : kRows) {
        if (row.turned != func) continue;
        if (b.*row.keep) return func;
        for (const auto& [has, to] : row.otherwise)
            if (b.*has) return to;
        return F::AddThree;
    }
    return func;
}

// Fields a row doesn't name keep the defaults in Landing.
const TableRules::Landing& TableRules::LandingOf(F func) {
    using E = Effect;
    // In FuncType order. Every landing but a plain card's withdraws undo.
    static const Landing kRows[] = {
        {.quest = {}, .staysOnWaste = true, .opensAtLanding = true, .keepsUndo = true},  // Normal
        {.quest = Q::UseNebrixCard,
         .bannerFirst = true,
         .banner = "NEBRIX CARD",
         .effect = E::BlackHole},
        {.quest = Q::UseRocketCard,
         .bannerFirst = true,
         .banner = "ROCKET CARD",
         .effect = E::Rockets},
        {.quest = {},
         .opensAtLanding = true,
         .banner = "UNLOCK CARD",
         .effect = E::Unlock,
         .destroyAfter = true},
        {.quest = {},
         .bannerFirst = true,
         .banner = "+3 CARD",
         .effect = E::AddThree,
         .alwaysClosesUp = true},
        {.quest = {},
         .opensAtLanding = true,
         .banner = "CLEAR RED CARD",
         .effect = E::Red,
         .destroyAfter = true},
        {.quest = {},
         .opensAtLanding = true,
         .banner = "CLEAR BLACK CARD",
         .effect = E::Black,
         .destroyAfter = true},
        {.quest = {},
         .opensAtLanding = true,
         .banner = "STOP CARD",
         .effect = E::Stop,
         .destroyAfter = true},
        {.quest = {},
         .opensAtLanding = true,
         .banner = "CLEAR BOMB CARD",
         .effect = E::Defuse,
         .destroyAfter = true},
        {.quest = Q::UseWildCard,
         .staysOnWaste = true,
         .opensAtLanding = true,
         .bannerFirst = true,
         .banner = "WILD CARD"},
        // The See effect shows its own banner first, so this one is dropped behind it.
        {.quest = {},
         .opensAtLanding = true,
         .banner = "SEE CARD",
         .effect = E::See,
         .destroyAfter = true},
        {.quest = {},
         .opensAtLanding = true,
         .banner = "DEALTH CARD",
         .effect = E::TurnNext,
         .destroyAfter = true},
    };
    // A row's place is the function's value less 1, so the rows must follow the enum and the bound
    // of 12 must grow with them. A value outside the range lands as a plain card.
    int i = static_cast<int>(func) - 1;
    return kRows[i >= 0 && i < 12 ? i : 0];
}

// --- The hint and the stack ---------------------------------------------------------------------

std::string TableRules::HintText(int w, int n) {
    // Ace and King get no text because their neighbours wrap: 1 against 13 would read "1+1".
    // Elsewhere the text starts from the waste: 7 against 6 gives "7-1", 7 against 8 gives "7+1".
    if (w == 0 || w == 1 || w == 13 || w == n) return {};
    return std::to_string(w) + (w > n ? "-1" : "+1");
}

int TableRules::ChanceFuncCard(int level) {
    // Each rule overrides the ones before it.
    int chance = 7;
    // Level 14 ends with 10, but level 7 goes on to 12 by the next rule, and level 5 passes 12 to
    // end with 18.
    if (level % 7 == 0) chance = 10;
    if (level <= 10) chance = 12;
    if (level == 2 || level == 3 || level == 5) chance = 18;
    return chance;
}

}  // namespace nebrix
