#pragma once

// The player's statistics: per level and overall, kept in their own preference key so the player
// record keeps its form. Every change is written at once, through the same store as the record;
// a stored text that cannot be read is kept aside under kCorruptCopyKey before it is replaced.
// The last text read or written is kept with what it reads as, so a level's start and end do not
// parse the whole history again.

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace nebrix {

struct LevelStats {
    int started = 0;
    int won = 0;
    int lost = 0;
    int bestTime = 0;  // seconds of the fastest win; 0 before the first
    int bestStars = 0;
    int gold = 0;
};

struct FinishedLevel {
    int level = 0;
    int time = 0;
    bool won = false;
};

class PlayerStats {
public:
    static constexpr std::string_view kKey = "player_statistics";
    static constexpr std::string_view kCorruptCopyKey = "player_statistics_unreadable";
    static constexpr std::size_t kRecentCount = 20;

    std::map<int, LevelStats> levels;
    int levelsWon = 0;  // distinct levels won at least once
    int winStreak = 0;  // levels won in a row, up to now
    int winStreakRecord = 0;
    int totalTime = 0;                 // seconds played over every finished level
    std::deque<FinishedLevel> recent;  // the last kRecentCount finished levels, oldest first

    // The stored statistics (empty when there are none or they cannot be read).
    static PlayerStats Load();
    void Save() const;

    // Each loads, changes and saves at once, so no end of a level waits for a later save.
    static void RecordStart(int level);
    static void RecordWin(int level, int seconds, int stars, int gold);
    static void RecordLoss(int level, int seconds, int gold);

    nlohmann::json ToJson() const;
    // The stored text: exactly ToJson().dump(), written without building the JSON tree.
    std::string ToText() const;
    // The same text, written over `out` (whose room is kept).
    void WriteText(std::string& out) const;
    static PlayerStats FromJson(const nlohmann::json& j);
};

}  // namespace nebrix
