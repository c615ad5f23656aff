/*
 * Judges whether level layouts can be played as authored and reports the first fault as a
 * sentence. CheckLevels loads and parses levels by number and hands each to CheckLevelLayout,
 * which runs the separate checks and then plays the board out in CanClearAll. Cards are known by
 * their index in layout.cards, and a card's bot list holds the indices of the cards it lies on.
 * CheckGeometry has to come before the other checks that follow bot, because it refuses an index
 * above the card's own and so keeps their lookups within the list.
 */
#include "devtool/LevelCheck.h"

#include "board/CardTemplates.h"
#include "board/TableRules.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace nebrix {

namespace {

using Kind = Types::SolvingType;

// Where a card may lie: the table between the top bar and the draw stack, inside the item
// button columns.
constexpr float kBoardLeft = -750, kBoardRight = 750, kBoardBottom = -180, kBoardTop = 380;
// Less than this much shared width or height is a graze, not a cover a player can see.
constexpr float kVisibleOverlap = 20;
constexpr int kMaxLinks = 2;
constexpr int kMaxTutorialCards = 20;

std::string Card(int i) {
    return "card " + std::to_string(i);
}

// Compares centres: two cards of equal size share kCardWidth minus the distance between their x
// values. Centres kCardWidth - 30 apart share 30 units and pass, kCardWidth - 10 apart share 10
// and fail, and a share of exactly 20 fails too. Both axes must pass.
bool Overlap(const LevelLayoutCard& a, const LevelLayoutCard& b) {
    return std::fabs(a.x - b.x) < kCardWidth - kVisibleOverlap &&
           std::fabs(a.y - b.y) < kCardHeight - kVisibleOverlap;
}

// The looser twin of Overlap: a shared sliver of any size counts, but cards that meet edge to edge
// do not.
bool Touch(const LevelLayoutCard& a, const LevelLayoutCard& b) {
    return std::fabs(a.x - b.x) < kCardWidth && std::fabs(a.y - b.y) < kCardHeight;
}

// Clears the board as the rules allow, in any order: a free card goes (a link by the black
// hole), two free twins of both kinds go together. Which twins pair up can matter, so every
// choice is tried; levels hold few twins.
bool CanClearAll(const std::vector<LevelLayoutCard>& cards, std::vector<int> top,
                 std::vector<bool> gone, int left, int& stuckCard) {
    // top[b] counts the cards still lying on b, so gone, left and top must change together; a card
    // is free once its count is 0.
    auto remove = [&](int i) {
        gone[size_t(i)] = true;
        --left;
        for (int b : cards[size_t(i)].bot) --top[size_t(b)];
    };
    // Taking a card that is not a twin only lowers counts, so it can never spoil a later move and
    // needs no branching. Cards usually lie on lower indices, which the sweep has already passed,
    // hence the repeats: with 2 on 1 on 0, each sweep takes one card, and a fourth finds nothing
    // and ends the loop.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < cards.size(); ++i)
            if (!gone[i] && top[i] == 0 && !TableRules::IsTwin(cards[i].solvingType)) {
                remove(int(i));
                progress = true;
            }
    }
    if (left == 0) return true;
    // Only twins can still be free here. If either list is empty no pair can go, the loops below
    // do nothing, and the board counts as stuck.
    std::vector<int> ones, twos;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (gone[i] || top[i] != 0) continue;
        (cards[i].solvingType == Kind::TwinOne ? ones : twos).push_back(int(i));
    }
    for (int a : ones)
        for (int b : twos) {
            // Each pair is tried on its own copies, so a failed branch leaves top and gone as they
            // were for the next pair.
            std::vector<int> t = top;
            std::vector<bool> g = gone;
            g[size_t(a)] = g[size_t(b)] = true;
            for (int x : cards[size_t(a)].bot) --t[size_t(x)];
            for (int x : cards[size_t(b)].bot) --t[size_t(x)];
            if (CanClearAll(cards, t, g, left - 2, stuckCard)) return true;
        }
    // An outer call overwrites what its failed branches stored, so the caller gets the lowest
    // index left after the outermost sweep, not one from a deeper attempt.
    for (size_t i = 0; i < cards.size(); ++i)
        if (!gone[i]) {
            stuckCard = int(i);
            break;
        }
    return false;
}

std::optional<std::string> CheckGeometry(const LevelLayoutData& layout) {
    const auto& cards = layout.cards;
    const int n = int(cards.size());
    for (int i = 0; i < n; ++i) {
        const auto& c = cards[size_t(i)];
        // x and y are the card's centre, so half a card is added on each side; a card that exactly
        // reaches the limit still passes.
        if (c.x - kCardWidth / 2 < kBoardLeft || c.x + kCardWidth / 2 > kBoardRight ||
            c.y - kCardHeight / 2 < kBoardBottom || c.y + kCardHeight / 2 > kBoardTop)
            return Card(i) + " lies off the board at (" + std::to_string(int(c.x)) + ", " +
                   std::to_string(int(c.y)) + ")";
        for (int b : c.bot) {
            // Later cards are drawn above earlier ones, so a card may lie only on lower indices.
            // This also keeps b inside the list for the lookup that follows.
            if (b > i)
                return Card(i) + " lies on " + Card(b) +
                       ", which is dealt after it and so drawn above it";
            if (!Overlap(c, cards[size_t(b)]))
                return Card(i) + " lies on " + Card(b) + " but does not overlap it on screen";
        }
    }
    // The reverse of the test above: what touches on screen must be a cover in the rules. A graze
    // therefore fails either way, here when no cover is listed and in the Overlap test when one
    // is.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (!Touch(cards[size_t(i)], cards[size_t(j)])) continue;
            const auto& bi = cards[size_t(i)].bot;
            const auto& bj = cards[size_t(j)].bot;
            bool covered = std::find(bj.begin(), bj.end(), i) != bj.end() ||
                           std::find(bi.begin(), bi.end(), j) != bi.end();
            if (!covered)
                return Card(i) + " and " + Card(j) +
                       " overlap on screen but neither lies on the other";
        }
    return std::nullopt;
}

std::optional<std::string> CheckFaceUp(const LevelLayoutData& layout) {
    const auto& cards = layout.cards;
    // Holds one card lying on each card, or -1 for none. With several, the highest index wins,
    // which is enough to name a culprit.
    std::vector<int> coveredBy(cards.size(), -1);
    for (size_t i = 0; i < cards.size(); ++i)
        for (int b : cards[i].bot) coveredBy[size_t(b)] = int(i);
    for (size_t i = 0; i < cards.size(); ++i) {
        bool free = coveredBy[i] < 0;
        if (cards[i].isFlip && !free)
            return Card(int(i)) + " is dealt face up but " + Card(coveredBy[i]) + " lies on it";
        if (!cards[i].isFlip && free)
            return Card(int(i)) + " is free at the start but dealt face down";
    }
    return std::nullopt;
}

// Checks the level and suit of every card while counting twins and links, then applies the rules
// that need the totals. A layout without links returns early, since the remaining rules concern
// only them.
std::optional<std::string> CheckKinds(const LevelLayoutData& layout, int level) {
    const auto& cards = layout.cards;
    int ones = 0, twos = 0;
    std::vector<int> links;
    for (size_t i = 0; i < cards.size(); ++i) {
        Kind k = cards[i].solvingType;
        // A Lock on level 3 is refused because 3 < 4; on level 4 it passes.
        if (level < FirstLevelOfKind(k))
            return Card(int(i)) + " is of kind " + std::to_string(int(k)) +
                   ", which a player meets from level " + std::to_string(FirstLevelOfKind(k));
        if (k == Kind::TwinOne) ++ones;
        if (k == Kind::TwinTwo) ++twos;
        if (k == Kind::Link) links.push_back(int(i));
        if (!layout.isRandomCard && (cards[i].suit < 1 || cards[i].suit > 4))
            return Card(int(i)) + " has no suit, and this level deals its ranks as authored";
    }
    if (ones != twos)
        return "twins must come in pairs: " + std::to_string(ones) + " TwinOne and " +
               std::to_string(twos) + " TwinTwo";
    if (links.empty()) return std::nullopt;
    if (int(links.size()) > kMaxLinks)
        return std::to_string(links.size()) + " link cards; one black hole can finish a level " +
               "with at most " + std::to_string(kMaxLinks);
    bool nebrix = false;
    for (const auto& s : layout.stack) nebrix = nebrix || s.funcType == Types::FuncType::Nebrix;
    if (!layout.hasStack || !nebrix)
        return "link cards leave only by the black hole, but the level's stack holds no Nebrix "
               "card";
    // A link under another stays face down when the black hole takes the upper one.
    std::function<bool(int, int)> under = [&](int from, int target) {
        for (int b : cards[size_t(from)].bot)
            if (b == target || under(b, target)) return true;
        return false;
    };
    // Both orders of a pair are tried, since under looks only downwards from its first argument.
    for (int a : links)
        for (int b : links)
            if (a != b && under(a, b))
                return "link " + Card(a) + " lies on link " + Card(b) +
                       ", so one black hole cannot take both";
    return std::nullopt;
}

std::optional<std::string> CheckTutorial(const LevelLayoutData& layout) {
    if (layout.isRandomCard) return "level 1 is the tutorial and must deal its ranks as authored";
    if (int(layout.cards.size()) > kMaxTutorialCards)
        return "level 1 is the tutorial and holds " + std::to_string(layout.cards.size()) +
               " cards (at most " + std::to_string(kMaxTutorialCards) + ")";
    if (!layout.hasStack || layout.stack.empty())
        return "level 1 is the tutorial and needs an authored stack, so its first move is known";
    // The back of the stack is the first card turned up; the emptiness test above makes back()
    // valid.
    const auto& first = layout.stack.back();
    for (const auto& c : layout.cards)
        if (c.isFlip && TableRules::Adjacent(c.number, first.number)) return std::nullopt;
    return "level 1 is the tutorial, but no open card fits its first stack card (rank " +
           std::to_string(first.number) + ")";
}

}  // namespace

// Both halves of a pair, such as TwinOne and TwinTwo, share a level, so neither can be allowed
// without the other. Kinds not listed are open from level 1.
int FirstLevelOfKind(Types::SolvingType kind) {
    switch (kind) {
        case Kind::Gold:
            return 2;
        case Kind::Lock:
            return 4;
        case Kind::Bom:
            return 8;
        case Kind::Up:
        case Kind::Down:
            return 12;
        case Kind::TwinOne:
        case Kind::TwinTwo:
            return 16;
        case Kind::UpDeath:
        case Kind::DownDeath:
            return 25;
        case Kind::Link:
            return 40;
        default:
            return 1;
    }
}

std::optional<std::string> CheckLevelLayout(const LevelLayoutData& layout, int level) {
    if (layout.hasStack && layout.stack.empty()) return "the authored stack holds no card";
    if (level == 1)
        if (auto f = CheckTutorial(layout)) return f;
    if (auto f = CheckGeometry(layout)) return f;
    if (auto f = CheckFaceUp(layout)) return f;
    if (auto f = CheckKinds(layout, level)) return f;
    const auto& cards = layout.cards;
    // Counts the cards directly on each card: if 1 and 2 both lie on 0, top[0] starts at 2 and
    // card 0 is free only after both have gone.
    std::vector<int> top(cards.size(), 0);
    for (const auto& c : cards)
        for (int b : c.bot) ++top[size_t(b)];
    // CanClearAll returns false only while cards remain, so stuck holds a real index by the time
    // the message uses it.
    int stuck = -1;
    if (!CanClearAll(cards, top, std::vector<bool>(cards.size(), false), int(cards.size()), stuck))
        return Card(stuck) + " can never become free (twins that can never meet lie above it)";
    return std::nullopt;
}

// checked counts only levels that passed: a fault in level 5 of a run from 1 leaves it at 4. If
// last is below first, the report has 0 checked and no fault.
LevelCheckReport CheckLevels(int first, int last) {
    LevelCheckReport report;
    for (int level = first; level <= last; ++level) {
        std::string name = "Level/Level" + std::to_string(level);
        bool missing = false;
        auto text = platform::Resources::Load(name, &missing);
        if (!text) {
            // An absent layout gets its own wording; other load failures pass on the loader's
            // text.
            report.fault = missing ? name + ": the layout does not exist" : text.error();
            return report;
        }
        auto parsed = ParseLevelLayout(text.value(), name);
        if (!parsed.ok()) {
            report.fault = parsed.error();
            return report;
        }
        if (auto f = CheckLevelLayout(parsed.value(), level)) {
            report.fault = name + ": " + *f;
            return report;
        }
        ++report.checked;
    }
    return report;
}

}  // namespace nebrix
