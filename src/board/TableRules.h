#pragma once

// The rules of the table, with nothing of objects, drawing or time: which card fits the waste's
// top card, what a play pays and counts, what clearing a card uncovers, what a stack turn and
// each function card do, how rising and falling cards step. Card, CardController, the hint, the
// keyboard and the bots all ask here, so each rule is written once. Where the rules are a table
// (what each kind does when played, what each function card does when it lands, which function
// stands in for one with no target), they are data below.

#include "foundation/Types.h"

#include <optional>
#include <span>
#include <string>

namespace nebrix {

// What the rules read of one card.
struct TableCard {
    int number = 1;
    Types::CardSuit suit = Types::CardSuit::Spade;
    Types::SolvingType solvingType = Types::SolvingType::Normal;
    Types::FuncType funcType = Types::FuncType::Normal;
    bool isFlip = false;
    bool canClickImmediately = false;
    bool isSolved = false;
    int top = 0;
    friend bool operator==(const TableCard&, const TableCard&) = default;
};

class TableRules {
public:
    using S = Types::SolvingType;
    using F = Types::FuncType;
    using Q = Types::QuestType;

    // --- The rank rule ------------------------------------------------------------------------

    // The rank rule is inline: a bot's every look asks it of each card on the board.

    // 1 and 13 are neighbours too; there is no wider wrap.
    static bool Adjacent(int a, int b) {
        int d = a - b;
        return d == -12 || d == -1 || d == 1 || d == 12;
    }

    // Why a card does or does not go onto the waste pile; the reaction depends on the reason.
    enum class Verdict { FaceDown, Marked, EmptyWaste, RankFits, WildFits, NoFit };
    static Verdict Judge(const TableCard& card, const TableCard* wasteTop) {
        if (!card.isFlip) return Verdict::FaceDown;
        if (card.canClickImmediately) return Verdict::Marked;
        if (!wasteTop) return Verdict::EmptyWaste;
        if (Adjacent(card.number, wasteTop->number)) return Verdict::RankFits;
        if (wasteTop->funcType == F::Wild) return Verdict::WildFits;
        return Verdict::NoFit;
    }
    static bool Accepts(Verdict v) {
        return v == Verdict::Marked || v == Verdict::RankFits || v == Verdict::WildFits;
    }
    // A missed play shakes the card; a face-down card stays still.
    static bool ShakesOnFail(Verdict v) { return v == Verdict::EmptyWaste || v == Verdict::NoFit; }
    // The question of the hint and of the missed-move shake: the rule, with no reaction, for a
    // card still in play.
    static bool Fits(const TableCard& card, const TableCard* wasteTop) {
        // A card on its way off the board (swallowed by the black hole) is no move.
        return !card.isSolved && Accepts(Judge(card, wasteTop));
    }

    // --- Playing a board card -----------------------------------------------------------------

    // What a click does with a face-up board card of a kind.
    enum class Outcome {
        Clear,     // onto the waste pile
        OpenLock,  // a waste card opens it; it stays as a plain card
        ClearBom,  // a waste card defuses it; it leaves the board
        Twin,      // cleared with its partner, without the rank rule
        Nothing,   // a link card
    };
    struct PlayRule {
        bool rankRule;  // the rank rule decides first
        Outcome outcome;
        bool hidesWildFx;  // a played plain card takes the wild mark off the waste pile
        bool keepsUndo;    // undo stays offered after it (else the history is withdrawn)
        bool undoFirst;    // undo is decided before the outcome runs (it may change the kind)
    };
    static const PlayRule& PlayOf(S kind);
    // The quest counters a play adds 1 to, in order (the suit ones for plain cards only).
    static std::span<const Q> QuestsOf(S kind, Types::CardSuit suit);

    // Gold for one card cleared with the streak already raised to `streak`; `goldDraw` is the
    // random 500..999 a gold card pays (ignored for other kinds).
    struct Pay {
        int credit;  // to the player, and shown
        int inGame;  // the level's gold total
        int bonus;   // the level's bonus total
    };
    static Pay PayFor(S kind, int streak, int baseReward, int goldDraw);
    static constexpr int kGoldMin = 500, kGoldEnd = 1000;  // half-open

    // --- Covers -------------------------------------------------------------------------------

    // One covering card has gone: `top` drops (never below 0); true when the card turns face up.
    static bool LoseCover(int& top);
    // Face up, still in play and with nothing on it: where the keyboard focus may rest.
    static bool IsOpen(const TableCard& card) {
        return card.isFlip && !card.isSolved && card.top == 0;
    }

    // --- Special kinds ------------------------------------------------------------------------

    static bool IsTwin(S kind) { return kind == S::TwinOne || kind == S::TwinTwo; }
    // The kind a twin pairs with; none for other kinds.
    static std::optional<S> PartnerOf(S kind);
    static bool RisesOrFalls(S kind);
    struct Step {
        int number;
        bool warns;  // the face turns red
        bool loses;  // the level is lost
    };
    // One step of a rising or falling card at a stack turn.
    static Step StepAtTurn(S kind, int number);
    // The step back when undo returns a stack card: no warning, no loss.
    static int StepBack(S kind, int number);
    static int Raise(int number) { return number >= 13 ? 1 : number + 1; }
    static int Lower(int number) { return number <= 1 ? 13 : number - 1; }

    // --- Function cards -----------------------------------------------------------------------

    // The face-up board cards each effect takes (the target selections).
    enum class Targets { Nebrix, Rocket, Red, Black, Lock, Bom, NeedStop };
    static bool IsTarget(Targets t, const TableCard& card);
    static constexpr int kMaxSwallowed = 5, kMaxRockets = 5;

    // Unlock, Stop and RemoveBom keep their function only with a target on the board; otherwise
    // the first of their row with one, else AddThree.
    struct Board {
        bool bom, upDown, lock;
    };
    static bool ChangesAtTurn(F func) {
        return func == F::Unlock || func == F::Stop || func == F::RemoveBom;
    }
    static F SubstituteAtTurn(F func, Board onBoard);

    // What a turned card does when it lands.
    enum class Effect {
        None,
        BlackHole,
        Rockets,
        Unlock,
        AddThree,
        Red,
        Black,
        Stop,
        Defuse,
        See,
        TurnNext,
    };
    struct Landing {
        std::optional<Q> quest;       // counted as it lands
        bool staysOnWaste = false;    // it becomes the waste's top card
        bool opensAtLanding = false;  // the table opens to taps as it lands (else its effect does)
        bool bannerFirst = false;     // the banner shows before the effect starts
        const char* banner = nullptr;
        Effect effect = Effect::None;
        bool destroyAfter = false;    // the card is removed 0.3 s after landing
        bool keepsUndo = false;       // only a plain card; every other landing withdraws undo
        bool alwaysClosesUp = false;  // the stack fan closes up even for an inventory card
    };
    static const Landing& LandingOf(F func);

    // --- The hint and the stack ---------------------------------------------------------------

    // The text beside a board card's hint: built from the waste's rank alone.
    static std::string HintText(int wasteRank, int cardRank);
    // The threshold of the function-card draw at a level: a draw of 1..99 below it.
    static int ChanceFuncCard(int level);
};

}  // namespace nebrix
