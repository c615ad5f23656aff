#pragma once

// A small table as plain values: the cards the rules read, which card lies on which, and the
// board, draw stack and waste pile as lists of card indices. It plays by TableRules and knows no
// objects, drawing or time, so a bot can look ahead on a copy and a rule test can play a table
// in microseconds. CardController::Snapshot() makes one of the live table.

#include "board/TableRules.h"

#include <vector>

namespace nebrix {

class TableState {
public:
    std::vector<TableCard> cards;       // by index
    std::vector<std::vector<int>> bot;  // per card: the cards it lies on
    std::vector<int> board;             // uncleared board cards, in deal order
    std::vector<int> stack;             // bottom first: the last is the top
    std::vector<int> waste;             // oldest first: the last is the top

    // Adds a card; its cover count follows from the cards laid on it later.
    int Add(const TableCard& card, std::vector<int> lyingOn = {});
    const TableCard* WasteTop() const;
    bool Fits(int card) const;
    // The first board card that fits, in deal order: the hinted card and the missed move.
    int FirstFit() const;
    // The face-up twin a twin pairs with, in deal order; -1 when none.
    int Partner(int card) const;
    // Face-down cards whose last cover is `card`: what clearing it would turn face up.
    int Uncovers(int card) const;
    // Uncleared face-up board cards other than `except` that fit on a waste of `rank`, twins and
    // link cards aside (they are never played on the waste).
    int FitsOnRank(int rank, int except) const;
    // Clears a board card onto the waste pile, uncovering what it lies on; returns the cards
    // that turned face up. False when the card does not fit (nothing changes then).
    bool Play(int card, std::vector<int>* turnedUp = nullptr);
    // Turns the top stack card onto the waste pile as a plain card; false on an empty stack.
    bool Turn();
};

}  // namespace nebrix
