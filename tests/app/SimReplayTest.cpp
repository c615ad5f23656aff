// The simulator plays the real table, so every rule, routine and tween shows in its results. These
// fingerprints were taken from the engine as it was before it was made faster; a change of rules or
// of timing (a deadline skipped, a tween ending a frame late) moves them.

#include "app/Bot.h"

#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace nebrix {
namespace {

struct Fingerprint {
    int wins = 0;
    int gold = 0;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over each game's line
};

Fingerprint Play(int level, int games, uint64_t seed) {
    Fingerprint f;
    for (int g = 0; g < games; ++g) {
        auto bot = Bot::Make("good");
        SimGameResult r = PlaySimGame(level, seed + uint64_t(g), *bot);
        char line[96];
        std::snprintf(line, sizeof line, "%d %d %d %.6f;", r.won ? 1 : 0, r.stackLeft, r.gold,
                      r.seconds);
        for (const char* p = line; *p; ++p) f.hash = (f.hash ^ uint8_t(*p)) * 1099511628211ull;
        f.wins += r.won;
        f.gold += r.gold;
    }
    return f;
}

TEST(SimReplay, FixedSeedsPlayTheSameGamesAsBefore) {
    platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
    platform::Resources::ClearOverrides();
    SimEnvironment env;
    struct Case {
        int level;  // 1 the tutorial, 2 the plain deal, later ones every special kind
        int wins, gold;
        uint64_t hash;
    };
    const Case cases[] = {
        {1, 12, 4440, 0xa4eaa82e1760cbfbull},  {2, 12, 14144, 0xf9df1601837da5b1ull},
        {13, 12, 7376, 0x491073d91023c72aull}, {37, 11, 13455, 0x6241060011731f74ull},
        {64, 7, 11609, 0x6ff93a5589a98993ull}, {80, 4, 14973, 0xf9ea42acc427da42ull},
        {99, 7, 8321, 0xb59c82de2dda6e64ull},
    };
    for (const Case& c : cases) {
        Fingerprint f = Play(c.level, 12, 101);
        EXPECT_EQ(f.wins, c.wins) << "level " << c.level;
        EXPECT_EQ(f.gold, c.gold) << "level " << c.level;
        EXPECT_EQ(f.hash, c.hash) << "level " << c.level << ": the games took other turns";
    }
}

}  // namespace
}  // namespace nebrix
