/*
 * Checks the play statistics kept as one JSON text in Prefs under PlayerStats::kKey. RecordStart,
 * RecordWin and RecordLoss each update that stored text, and Load() gives the result back, so the
 * tests record first and load again to see a change. Further tests feed in damaged text, compare
 * the direct writer with the JSON library, and play a real level to see the win stored.
 */
#include "player/PlayerStats.h"

#include "board/TableWorld.h"

#include "platform/Prefs.h"

#include <cstdint>

namespace nebrix::testing {
namespace {

using platform::Prefs;

class PlayerStatsStore : public TestWorld {};

TEST_F(PlayerStatsStore, WinsAndLossesKeepBestsStreaksAndTheLastTwentyTimes) {
    PlayerStats::RecordStart(3);
    PlayerStats::RecordWin(3, 120, 2, 300);
    PlayerStats::RecordStart(3);
    PlayerStats::RecordWin(3, 150, 3, 200);  // slower, more stars
    PlayerStats::RecordStart(4);
    PlayerStats::RecordLoss(4, 40, 50);
    PlayerStats::RecordWin(4, 90, 1, 10);
    PlayerStats s = PlayerStats::Load();
    const LevelStats& l3 = s.levels.at(3);
    EXPECT_EQ(l3.started, 2);
    EXPECT_EQ(l3.won, 2);
    // Each best is kept separately: the time comes from the first win and the stars from the
    // second. Gold is a sum, 300 + 200.
    EXPECT_EQ(l3.bestTime, 120);
    EXPECT_EQ(l3.bestStars, 3);
    EXPECT_EQ(l3.gold, 500);
    EXPECT_EQ(s.levels.at(4).lost, 1);
    EXPECT_EQ(s.levelsWon, 2);        // level 3 twice and level 4 once: two levels
    EXPECT_EQ(s.winStreakRecord, 2);  // the loss broke the run
    EXPECT_EQ(s.winStreak, 1);
    // Lost games count too: 120 + 150 + 40 + 90.
    EXPECT_EQ(s.totalTime, 400);

    for (int i = 0; i < 25; ++i) PlayerStats::RecordWin(5, i + 1, 1, 0);
    s = PlayerStats::Load();
    ASSERT_EQ(s.recent.size(), PlayerStats::kRecentCount);
    // The oldest entry is in front. After wins with times 1 to 25 only the last twenty remain, 6
    // to 25.
    EXPECT_EQ(s.recent.front().time, 6);
    EXPECT_EQ(s.recent.back().time, 25);
}

TEST_F(PlayerStatsStore, UnreadableTextIsKeptAsideAndBadFieldsReadAsZero) {
    Prefs::SetString(PlayerStats::kKey, "{not json");
    // Recording over unreadable text first copies it aside, then starts from empty statistics.
    PlayerStats::RecordStart(1);
    EXPECT_EQ(Prefs::GetString(PlayerStats::kCorruptCopyKey), "{not json");
    EXPECT_EQ(PlayerStats::Load().levels.at(1).started, 1);

    Prefs::SetString(PlayerStats::kKey,
                     R"({"levels":{"2":{"won":-5,"lost":"x"},"zz":{}},"totalTime":1e99})");
    PlayerStats s = PlayerStats::Load();
    // The row "zz" is dropped because its key is not a level number. Row 2 survives, with its
    // negative and text counts read as 0.
    EXPECT_EQ(s.levels.size(), 1u);
    EXPECT_EQ(s.levels.at(2).won, 0);
    EXPECT_EQ(s.totalTime, 0);

    // An older text counted every win; levels won is what the rows say.
    Prefs::SetString(PlayerStats::kKey,
                     R"({"levels":{"2":{"won":3},"5":{"lost":1}},"levelsWon":9})");
    // Only level 2 has a win, so the stored 9 gives way to 1.
    EXPECT_EQ(PlayerStats::Load().levelsWon, 1);
}

TEST_F(PlayerStatsStore, StoredTextIsTheJsonTextAndReadsBackAsAFreshParseWould) {
    PlayerStats many;
    // In a nlohmann::json object these keys sort as text: 1, 10, 100, 11, 2, 9. A writer going in
    // number order would fail the comparison.
    for (int n : {1, 2, 9, 10, 11, 100}) many.levels[n] = {n, n / 2, 1, 30 + n, 3, 10 * n};
    for (int i = 0; i < 25; ++i) many.recent.push_back({i % 7 + 1, i * 3, i % 2 == 0});
    many.totalTime = 9000;
    many.winStreak = 4;
    many.winStreakRecord = 12;
    PlayerStats odd;  // what a reader would not keep as it is
    odd.levels[0] = {1, 1, 1, 1, 1, 1};
    odd.levels[-3] = {2, 2, 2, 2, 2, 2};
    odd.levels[5] = {-1, 3, -2, -40, -1, -7};
    odd.levelsWon = 77;
    odd.winStreak = -2;
    odd.totalTime = -5;
    odd.recent.push_back({-1, -9, true});
    PlayerStats longest;  // every number at its longest, for the writer's room
    // With its sign this is 11 characters, the longest a 32-bit number can be.
    const int m = INT32_MIN;
    for (int n : {m, m + 1, INT32_MAX}) longest.levels[n] = {m, m, m, m, m, m};
    for (int i = 0; i < 20; ++i) longest.recent.push_back({m, m, false});
    longest.levelsWon = longest.winStreak = longest.winStreakRecord = longest.totalTime = m;
    const PlayerStats cases[] = {PlayerStats{}, many, odd, longest};
    for (const PlayerStats& stats : cases) {
        EXPECT_EQ(stats.ToText(), stats.ToJson().dump());
        stats.Save();
        PlayerStats cached = PlayerStats::Load();
        // Parsing the stored text directly bypasses anything Load() remembers, so both must agree
        // even for values the reader changes.
        PlayerStats fresh =
            PlayerStats::FromJson(nlohmann::json::parse(Prefs::GetString(PlayerStats::kKey)));
        EXPECT_EQ(cached.ToText(), fresh.ToText());
        EXPECT_EQ(cached.levelsWon, fresh.levelsWon);
    }
    // Text written behind the statistics' back is read, not the remembered one.
    PlayerStats::RecordStart(3);
    Prefs::SetString(PlayerStats::kKey, R"({"levels":{"3":{"started":9}}})");
    EXPECT_EQ(PlayerStats::Load().levels.at(3).started, 9);
}

class PlayerStatsTable : public TableWorld {};

TEST_F(PlayerStatsTable, TheWinIsStoredForTheLevelPlayedBeforeTheLevelIsRaised) {
    StartLevel(LayoutJson({{.number = 6}}, {{.number = 1}, {.number = 5}}), 12);
    EXPECT_EQ(PlayerStats::Load().levels.at(12).started, 1);
    card("b0").Click();
    Advance(3);
    // The stored text is what a restart after a kill reads.
    PlayerStats s =
        PlayerStats::FromJson(nlohmann::json::parse(Prefs::GetString(PlayerStats::kKey)));
    EXPECT_EQ(s.levels.at(12).won, 1);
    // No row for level 13 may appear: the win belongs to level 12, the one started.
    EXPECT_EQ(s.levels.count(13), 0u);
    EXPECT_EQ(s.levels.at(12).bestStars, 3);
    EXPECT_EQ(s.recent.size(), 1u);
}

}  // namespace
}  // namespace nebrix::testing
