#pragma once

// The rules every shipped level layout keeps, beyond what the parser refuses: the cover reads
// the same on screen as in the rules, the cards dealt face up are exactly the free ones, every
// card can be cleared, twins come in pairs, each special kind waits for its level, link cards
// only where one black hole can finish the level, and level 1 is a tutorial whose first stack
// card fits an open card.

#include "board/LevelLayout.h"

#include <optional>
#include <string>

namespace nebrix {

inline constexpr int kLastAuthoredLevel = 100;

// The first level that may hold each kind (indexed by Types::SolvingType).
int FirstLevelOfKind(Types::SolvingType kind);

// The first fault of one parsed layout, as a sentence naming the card; none when it is sound.
std::optional<std::string> CheckLevelLayout(const LevelLayoutData& layout, int level);

struct LevelCheckReport {
    int checked = 0;
    std::optional<std::string> fault;  // "Level/LevelN: ..." for the first bad level
};

// Loads "Level/Level" + n for each n from `first` to `last` through the resources, parses and
// checks it; stops at the first fault (a missing layout is one).
LevelCheckReport CheckLevels(int first = 1, int last = kLastAuthoredLevel);

}  // namespace nebrix
