/*
 * Plays one fixed board and stack under random actions and checks the table after every frame.
 * PeaksLayout and FunctionStack give the level, RandomAction may do one thing per frame, Frame
 * lets the running sequences move on, and Check returns the broken rules as text, empty when there
 * are none. Check also keeps a memory between frames, everOnWaste_, which has to be emptied when a
 * new level starts. The same seeds drive each run, and a failure prints the seed, the frame and
 * the latest actions.
 */
#include "board/TableWorld.h"

#include "boosters/BoosterCard.h"
#include "boosters/BoosterItem.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

namespace nebrix::testing {
namespace {

using F = Types::FuncType;
using Suit = Types::CardSuit;
using S = Types::SolvingType;

// Three rows: two peaks at the back, four cards before them, six face up in front. Every special
// kind that can run a sequence of its own is there, so sequences overlap.
std::vector<BoardCard> PeaksLayout() {
    // bot lists the cards that this one lies on, by index. Cards 0 to 5 each have two cards on
    // them (card 3 has 7 and 8), and 6 to 11 have none, so the front row is open from the start.
    std::vector<BoardCard> b = {
        {.number = 7, .isFlip = false},                                         // 0 peak
        {.number = 8, .isFlip = false, .solvingType = S::Link},                 // 1 peak
        {.number = 4, .isFlip = false, .bot = {0}},                             // 2
        {.number = 9, .isFlip = false, .bot = {0}, .solvingType = S::TwinOne},  // 3
        {.number = 6, .isFlip = false, .bot = {1}, .solvingType = S::TwinTwo},  // 4
        {.number = 11, .isFlip = false, .bot = {1}},                            // 5
        {.number = 3, .bot = {2}},                                              // 6
        {.number = 5, .bot = {2, 3}, .solvingType = S::Lock},                   // 7
        {.number = 10, .bot = {3}, .solvingType = S::TwinTwo},                  // 8
        {.number = 2, .bot = {4}, .solvingType = S::Bom},                       // 9
        {.number = 12, .bot = {4, 5}, .solvingType = S::Up},                    // 10
        {.number = 6, .bot = {5}, .solvingType = S::TwinOne},                   // 11
    };
    // The cards stand 90 apart, from x -500 for card 0 to 490 for card 11; the three rows are at y
    // 300, 150 and 10.
    for (size_t i = 0; i < b.size(); ++i) {
        b[i].x = -500.f + 90.f * float(i);
        b[i].y = i < 2 ? 300.f : i < 6 ? 150.f : 10.f;
    }
    return b;
}

std::vector<StackCard> FunctionStack() {
    const F kinds[] = {F::Normal, F::Rocket,   F::Normal, F::Nebrix,    F::Red,
                       F::Normal, F::AddThree, F::Black,  F::Wild,      F::Normal,
                       F::Unlock, F::See,      F::Death,  F::RemoveBom, F::Stop,
                       F::Normal, F::Rocket,   F::Normal, F::Nebrix,    F::Normal};
    std::vector<StackCard> s;
    int rank = 1;
    for (F k : kinds) {
        s.push_back({.number = rank, .suit = Suit(1 + rank % 4), .funcType = k});
        // Steps the rank by 4 and wraps within 1 to 13: 1, 5, 9, 13, 4, 8, 12, 3. Since 4 and 13
        // share no factor, all thirteen ranks come up before one repeats. The suit follows from
        // the rank and stays within 1 to 4.
        rank = rank % 13 + 4 > 13 ? rank % 13 + 4 - 13 : rank % 13 + 4;
    }
    return s;
}

class TableInvariants : public TableWorld {
protected:
    // The faults the table must never show, whatever overlaps; empty when all hold.
    std::string Check() {
        std::ostringstream why;
        const auto& waste = cc().listCardsCompleted;
        const auto& stack = cc().stackCards;
        const auto& board = cc().solvingCards;
        // Compares by object and not by id, so a null entry never counts as a match for a card.
        auto count = [](const CardController::CardList& l, const Card* c) {
            return std::count_if(l.begin(), l.end(), [c](const auto& r) { return r.get() == c; });
        };
        for (const auto& w : waste) {
            if (!w) {
                why << "a card was destroyed on the waste pile; ";
                continue;
            }
            if (count(waste, w.get()) > 1) why << w->automationId << " twice on the waste; ";
            if (count(stack, w.get())) why << w->automationId << " on the waste and the stack; ";
            if (count(board, w.get())) why << w->automationId << " on the waste and the board; ";
            // Only board cards are remembered, and by id, since the id can still be looked up
            // after the object is gone.
            if (w->cardType == Types::CardType::SOLVING) everOnWaste_.insert(w->automationId);
        }
        for (const auto& s : stack)
            if (s && count(stack, s.get()) > 1) why << s->automationId << " twice in the stack; ";
        // A card paid for on the waste pile stays cleared, never destroyed afterwards, unless undo
        // has brought it back into play (its pay stays, as bought back).
        for (const auto& c : board)
            if (c) everOnWaste_.erase(c->automationId);
        // Runs after the ids of cards back on the board were dropped, so a card that undo returned
        // is not held to this rule.
        for (const auto& id : everOnWaste_)
            if (!CardController::FindCardById(id)) why << id << " paid, then destroyed; ";
        // Each card in the undo history must still exist, lie on the waste pile and be listed
        // once.
        for (const auto& l : cc().listLastCards) {
            if (!l || !count(waste, l.get()))
                why << (l ? l->automationId : "<gone>") << " in the undo history, not the waste; ";
            else if (count(cc().listLastCards, l.get()) > 1)
                why << l->automationId << " twice in the undo history; ";
        }
        // Covers: the uncleared board cards that lie on each uncleared card.
        for (const auto& c : board) {
            if (!c || c->isSolved) continue;
            // Counts the covers afresh from the bot lists to compare with the running count in
            // top. Card 3 starts with 7 and 8 on it, so 2; once 8 is cleared it must be 1.
            int lying = 0;
            for (const auto& x : board)
                if (x && !x->isSolved)
                    for (const auto& b : x->bot) lying += b.get() == c.get();
            if (c->top != lying)
                why << c->automationId << " top " << c->top << " with " << lying << " on it; ";
        }
        return why.str();
    }

    // Gives the first object that fits, or null; the callers then leave the press out, though the
    // action is still logged.
    template <class T, class Pred>
    T* Find(Pred pred) {
        for (T* t : engine().FindObjectsOfType<T>())
            if (pred(*t)) return t;
        return nullptr;
    }

    // Does at most one action, chosen by a draw from 0 to 99: 0 to 4 taps a board card, 5 to 8 the
    // stack, 9 any stack card, 10 buys, 11 and 12 undo, 13 uses an inventory card and 14 an item.
    // The other 85 values leave the frame idle. With an empty stack a 9 falls through to the
    // purchase.
    void RandomAction(std::mt19937& rng, std::string& what) {
        int r = int(rng() % 100);
        if (r < 5) {
            std::string id = "b" + std::to_string(rng() % 12);
            what = "tap " + id;
            if (Card* c = CardController::FindCardById(id)) c->Click();
        } else if (r < 9) {
            what = "tap stack";
            cc().ClickTopCardStack();
        } else if (r < 10 && !cc().stackCards.empty()) {
            Card* c = cc().stackCards[rng() % cc().stackCards.size()].get();
            what = "tap " + (c ? c->automationId : "?");
            if (c) c->Click();
        } else if (r < 11) {
            what = "buy +3";
            gc().ClickButtonAddMoreCard();
        } else if (r < 13) {
            what = "undo";
            cc().ClickButtonReturn();
        } else if (r < 14) {
            const F kinds[] = {F::Rocket, F::Nebrix, F::Wild};
            F k = kinds[rng() % 3];
            what = "inventory " + std::to_string(int(k));
            if (auto* b = Find<BoosterCard>([k](const BoosterCard& x) { return x.funcType == k; }))
                b->ClickButtonBooter();
        } else if (r < 15) {
            const ItemType kinds[] = {ItemType::ClearBom, ItemType::ClearLock,
                                      ItemType::ClearUpDown, ItemType::See};
            ItemType k = kinds[rng() % 4];
            what = "item " + std::to_string(int(k));
            if (auto* b = Find<BoosterItem>([k](const BoosterItem& x) { return x.itemType == k; }))
                b->ClickButtonBooster();
        } else {
            // An empty text tells the loop that nothing was done, so idle frames do not push real
            // actions out of the log.
            what.clear();
        }
    }

    std::set<std::string> everOnWaste_;
};

// Seeded and bounded: taps, purchases, undos, items and inventory cards at random moments, with
// the table checked after every frame.
TEST_F(TableInvariants, HoldUnderOverlappingEffectsPurchasesAndTaps) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        StartLevel(LayoutJson(PeaksLayout(), FunctionStack()), 12, 1000000);
        // Seeded after the level has started, so the draws during play begin at the same point
        // whatever the start used up.
        platform::Random::Seed(seed);
        // Board ids such as b0 come back with each level; ids left from the last seed would be
        // reported as destroyed cards.
        everOnWaste_.clear();
        MPlayer& p = player();
        // One frame in a hundred presses an inventory card, about 15 in 1500 frames, so 1000 of
        // each will not run out in practice.
        p.itemRocket = p.itemNebrix = p.itemWild = 1000;
        p.itemClearBomb = p.itemClearLock = p.itemClearUpDown = p.itemSee = 1000;
        // The actions have their own generator, so random draws inside the game do not use up its
        // numbers.
        std::mt19937 rng(seed);
        std::vector<std::string> recent;
        // A level that ends early just ends this seed's run; that is not a failure.
        for (int frame = 0; frame < 1500 && gc().gameState == Types::GameState::Playing; ++frame) {
            std::string what;
            RandomAction(rng, what);
            if (!what.empty()) recent.push_back(std::to_string(frame) + ":" + what);
            if (recent.size() > 12) recent.erase(recent.begin());
            Frame();
            std::string fault = Check();
            if (!fault.empty()) {
                std::string log;
                for (const auto& a : recent) log += a + " ";
                // FAIL leaves the test at the first fault, so later frames and seeds do not run.
                FAIL() << "seed " << seed << " frame " << frame << ": " << fault
                       << "\nlast actions: " << log;
            }
        }
    }
}

}  // namespace
}  // namespace nebrix::testing
