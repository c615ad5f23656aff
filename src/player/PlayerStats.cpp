#include "player/PlayerStats.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <string>

namespace nebrix {

using platform::Prefs;

namespace {

int Count(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    return static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, INT32_MAX));
}

int CountLevelsWon(const std::map<int, LevelStats>& levels) {
    return int(std::count_if(levels.begin(), levels.end(),
                             [](const auto& row) { return row.second.won > 0; }));
}

void Finish(PlayerStats& s, int level, int seconds, bool won) {
    s.totalTime += std::max(0, seconds);
    s.recent.push_back({level, std::max(0, seconds), won});
    while (s.recent.size() > PlayerStats::kRecentCount) s.recent.pop_front();
}

}  // namespace

nlohmann::json PlayerStats::ToJson() const {
    nlohmann::json lv = nlohmann::json::object();
    for (const auto& [n, l] : levels)
        lv[std::to_string(n)] = {{"started", l.started},     {"won", l.won},
                                 {"lost", l.lost},           {"bestTime", l.bestTime},
                                 {"bestStars", l.bestStars}, {"gold", l.gold}};
    nlohmann::json rc = nlohmann::json::array();
    for (const auto& r : recent)
        rc.push_back({{"level", r.level}, {"time", r.time}, {"won", r.won}});
    return {{"levels", lv},           {"levelsWon", levelsWon},
            {"winStreak", winStreak}, {"winStreakRecord", winStreakRecord},
            {"totalTime", totalTime}, {"recent", rc}};
}

PlayerStats PlayerStats::FromJson(const nlohmann::json& j) {
    PlayerStats s;
    if (!j.is_object()) return s;
    if (auto it = j.find("levels"); it != j.end() && it->is_object())
        for (const auto& [key, l] : it->items()) {
            int n = std::atoi(key.c_str());
            if (n <= 0 || !l.is_object()) continue;
            s.levels[n] = {Count(l, "started"),  Count(l, "won"),       Count(l, "lost"),
                           Count(l, "bestTime"), Count(l, "bestStars"), Count(l, "gold")};
        }
    // Levels won counts distinct levels; it is derived from the rows, so an older text that
    // counted every win reads right too.
    s.levelsWon = CountLevelsWon(s.levels);
    s.winStreak = Count(j, "winStreak");
    s.winStreakRecord = Count(j, "winStreakRecord");
    s.totalTime = Count(j, "totalTime");
    if (auto it = j.find("recent"); it != j.end() && it->is_array())
        for (const auto& r : *it) {
            if (!r.is_object()) continue;
            s.recent.push_back(
                {Count(r, "level"), Count(r, "time"), r.value("won", false) == true});
        }
    while (s.recent.size() > kRecentCount) s.recent.pop_front();
    return s;
}

PlayerStats PlayerStats::Load() {
    if (!Prefs::HasKey(kKey)) return {};
    std::string text = Prefs::GetString(kKey);
    nlohmann::json j;
    if (platform::BoundedInput::CheckNesting(text)) j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // The next save replaces it; keep what was there.
        if (!Prefs::HasKey(kCorruptCopyKey)) Prefs::SetString(kCorruptCopyKey, text);
        platform::Debug::LogWarning("the statistics could not be read; starting them afresh");
        return {};
    }
    return FromJson(j);
}

void PlayerStats::Save() const {
    Prefs::SetString(kKey, ToJson().dump());
}

void PlayerStats::RecordStart(int level) {
    PlayerStats s = Load();
    ++s.levels[level].started;
    s.Save();
}

void PlayerStats::RecordWin(int level, int seconds, int stars, int gold) {
    PlayerStats s = Load();
    LevelStats& l = s.levels[level];
    ++l.won;
    if (l.bestTime == 0 || (seconds > 0 && seconds < l.bestTime)) l.bestTime = std::max(1, seconds);
    l.bestStars = std::max(l.bestStars, stars);
    l.gold += std::max(0, gold);
    s.levelsWon = CountLevelsWon(s.levels);
    s.winStreakRecord = std::max(s.winStreakRecord, ++s.winStreak);
    Finish(s, level, seconds, true);
    s.Save();
}

void PlayerStats::RecordLoss(int level, int seconds, int gold) {
    PlayerStats s = Load();
    LevelStats& l = s.levels[level];
    ++l.lost;
    l.gold += std::max(0, gold);
    s.winStreak = 0;
    Finish(s, level, seconds, false);
    s.Save();
}

}  // namespace nebrix
