/*
 * Plays a table held as index lists over one vector of cards. Add builds it from the bottom up,
 * the queries read it, and Play and Turn move indices onto the waste. A card's index never
 * changes, and its top count must agree with the bot lists, since Play uncovers cards by it.
 */
#include "board/TableState.h"

#include <algorithm>
#include <optional>

namespace nebrix {

int TableState::Add(const TableCard& card, std::vector<int> lyingOn) {
    int i = static_cast<int>(cards.size());
    cards.push_back(card);
    // The indices in lyingOn must already exist, so lower cards are added first.
    for (int b : lyingOn) ++cards[size_t(b)].top;
    bot.push_back(std::move(lyingOn));
    return i;
}

// Points into cards, so a later Add may leave it dangling.
const TableCard* TableState::WasteTop() const {
    return waste.empty() ? nullptr : &cards[size_t(waste.back())];
}

bool TableState::Fits(int card) const {
    return TableRules::Fits(cards[size_t(card)], WasteTop());
}

int TableState::FirstFit() const {
    for (int i : board)
        if (Fits(i)) return i;
    return -1;
}

int TableState::Partner(int card) const {
    std::optional<Types::SolvingType> want = TableRules::PartnerOf(cards[size_t(card)].solvingType);
    if (!want) return -1;
    for (int i : board) {
        const TableCard& c = cards[size_t(i)];
        if (c.isFlip && !c.isSolved && c.solvingType == *want) return i;
    }
    return -1;
}

int TableState::Uncovers(int card) const {
    int n = 0;
    for (int b : bot[size_t(card)]) {
        const TableCard& c = cards[size_t(b)];
        // A count of 1 is the one LoseCover would bring to 0, so this foretells Play without
        // changing anything.
        if (!c.isFlip && c.top == 1) ++n;
    }
    return n;
}

int TableState::FitsOnRank(int rank, int except) const {
    int n = 0;
    for (int i : board) {
        const TableCard& c = cards[size_t(i)];
        if (i == except || !c.isFlip || c.isSolved) continue;
        if (TableRules::IsTwin(c.solvingType) || c.solvingType == Types::SolvingType::Link)
            continue;
        // Rank alone counts here: a wild waste or a marked card makes no difference.
        if (TableRules::Adjacent(c.number, rank)) ++n;
    }
    return n;
}

bool TableState::Play(int card, std::vector<int>* turnedUp) {
    // The board search comes first, so Fits never indexes with a number that is not on the board.
    if (std::find(board.begin(), board.end(), card) == board.end() || !Fits(card)) return false;
    for (int b : bot[size_t(card)]) {
        TableCard& c = cards[size_t(b)];
        if (TableRules::LoseCover(c.top) && !c.isFlip) {
            c.isFlip = true;
            // Appended without clearing, so one list can gather several plays.
            if (turnedUp) turnedUp->push_back(b);
        }
    }
    TableCard& played = cards[size_t(card)];
    played.isSolved = true;
    played.canClickImmediately = false;
    std::erase(board, card);
    waste.push_back(card);
    return true;
}

// Only the face and the pile change; rising and falling cards do not step.
bool TableState::Turn() {
    if (stack.empty()) return false;
    int top = stack.back();
    stack.pop_back();
    cards[size_t(top)].isFlip = true;
    waste.push_back(top);
    return true;
}

}  // namespace nebrix
