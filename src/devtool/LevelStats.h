#pragma once

// The table of docs/levels.md: what each layout holds and how often the bot that buys nothing
// wins it. The games themselves are played by the caller (the sim lives with the app).

#include "board/LevelLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nebrix {

struct LevelStatsRow {
    int level = 0;
    int cards = 0;
    int faceUp = 0;
    int deepestCover = 0;  // the longest chain of cards lying one on another above a card
    bool randomRanks = false;
    std::string kinds;  // "Lock x2, Gold x1", or "-"
    int games = 0;
    int wins = 0;
};

// The layout columns of a row; games and wins are left at 0.
LevelStatsRow DescribeLevel(int level, const LevelLayoutData& layout);

// The longest chain of covers above any card (0 when no card lies on another).
int DeepestCover(const LevelLayoutData& layout);

// Wilson score interval at 95 % for wins out of games; [0, 1] when there are no games.
void WilsonInterval(int wins, int games, double& lo, double& hi);

// The whole markdown page, with the command that made it.
std::string LevelStatsMarkdown(const std::vector<LevelStatsRow>& rows, int games, uint64_t seed,
                               const std::string& bot);

}  // namespace nebrix
