/*
 * Covers the level statistics from a single layout up to the printed report. A hand-made layout is
 * described as a row, win counts become a Wilson interval, and finished rows are printed as
 * Markdown, all without a running game. The last test goes further and plays the shipped levels
 * through the simulator, so it points the resources at the real assets first.
 */
#include "devtool/LevelStats.h"

#include "app/Bot.h"
#include "devtool/LevelCheck.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace nebrix {
namespace {

using Kind = Types::SolvingType;

TEST(LevelStats, DescribesCardsFaceUpKindsAndTheDeepestCover) {
    // A chain of three (2 on 1 on 0) beside a lone open card.
    LevelLayoutData d;
    // The list in each card names, by index, the cards it lies on. Card 0 is under card 1, which
    // is under card 2, so its cover is 2 deep; the two cards marked true give faceUp 2.
    d.cards = {{0, 180, Kind::Lock, 1, 1, false, {}},
               {0, 90, Kind::Normal, 1, 1, false, {0}},
               {0, 0, Kind::Lock, 1, 1, true, {1}},
               {400, 0, Kind::Gold, 1, 1, true, {}}};
    d.isRandomCard = true;
    LevelStatsRow r = DescribeLevel(7, d);
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.cards, 4);
    EXPECT_EQ(r.faceUp, 2);
    EXPECT_EQ(r.deepestCover, 2);
    EXPECT_TRUE(r.randomRanks);
    // Normal cards are left out of the kinds, so a layout holding nothing else gives "-" below.
    EXPECT_EQ(r.kinds, "Lock x2, Gold x1");
    // Card 0 lies on nothing, so cutting the layout down to it leaves no index pointing past the
    // end.
    d.cards.resize(1);
    d.cards[0].solvingType = Kind::Normal;
    EXPECT_EQ(DescribeLevel(1, d).kinds, "-");
    EXPECT_EQ(DeepestCover(d), 0);
}

TEST(LevelStats, WilsonIntervalAtNinetyFivePercent) {
    struct Case {
        int wins, games;
        double lo, hi;
    };
    // With no wins the lower bound is exactly 0 and the upper is z²/(n+z²): 3.84/23.84 = 0.1611
    // for 20 games. No games at all must give the whole range instead of dividing by zero.
    const Case cases[] = {{50, 100, 0.4038, 0.5962},
                          {0, 20, 0.0, 0.1611},
                          {2000, 2000, 0.9981, 1.0},
                          {0, 0, 0.0, 1.0}};
    for (const auto& c : cases) {
        double lo, hi;
        WilsonInterval(c.wins, c.games, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-4) << c.wins << "/" << c.games;
        EXPECT_NEAR(hi, c.hi, 1e-4) << c.wins << "/" << c.games;
    }
}

TEST(LevelStats, MarkdownNamesItsCommandAndTheHardestLevel) {
    // The last two values are games and wins: 1990 of 2000 prints as 99.5 and 900 of 2000 as 45.0.
    LevelStatsRow easy{1, 14, 8, 2, false, "-", 2000, 1990};
    LevelStatsRow hard{2, 30, 9, 4, true, "Lock x1", 2000, 900};
    std::string md = LevelStatsMarkdown({easy, hard}, 2000, 1, "good");
    EXPECT_NE(md.find("`nebrix levels stats --games 2000 --seed 1`"), std::string::npos);
    EXPECT_NE(md.find("| 1 | 14 | 8 | 2 | authored | - | 99.5 | 99.1 to 99.7 |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| 2 | 30 | 9 | 4 | deck | Lock x1 | 45.0 |"), std::string::npos) << md;
    EXPECT_NE(md.find("Hardest: level 2 at 45.0 %"), std::string::npos) << md;
}

// What `nebrix automate` and the sim do with each layout: deal it into the table.
TEST(LevelStats, EveryShippedLevelDealsIntoTheTable) {
    platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    platform::Resources::ClearOverrides();
    // Stays alive across the loop, because a failure message reads the first error from it.
    SimEnvironment env;
    for (int level = 1; level <= kLastAuthoredLevel; ++level) {
        SimLevelTotals t = SimulateLevel(level, 1, 1, "good");
        EXPECT_FALSE(t.failed) << "level " << level << ": " << env.firstError();
    }
    // The tutorial's run is authored end to end: the bot always clears it.
    EXPECT_EQ(SimulateLevel(1, 5, 1, "good").wins, 5);
}

}  // namespace
}  // namespace nebrix
