/*
 * Keeps play statistics in a preference key and updates them by loading, changing and saving in
 * one go. Each Record method works on a copy from Load and hands it to Save. Save writes the JSON
 * by hand and leaves both the text and its meaning in a per-thread cache, so the next Load need
 * only compare texts. That shortcut holds as long as WriteText, ReadBack and FromJson agree with
 * one another. Text that cannot be read gives empty statistics after a copy is put aside.
 */
#include "player/PlayerStats.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace nebrix {

using platform::Prefs;

namespace {

// A missing key or a value that is not a whole number counts as 0. Others are held to the int
// range: -4 gives 0 and 5000000000 gives 2147483647.
int Count(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    return static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, INT32_MAX));
}

int CountLevelsWon(const std::map<int, LevelStats>& levels) {
    return int(std::count_if(levels.begin(), levels.end(),
                             [](const auto& row) { return row.second.won > 0; }));
}

// What FromJson would read back from ToText: counts never below zero, rows of real levels only,
// levels won derived from the rows, the recent list cut to its length.
PlayerStats ReadBack(const PlayerStats& in) {
    // Spares Save a parse of what it has just written. Any change to how FromJson cleans its input
    // has to be made here too, or a cached Load would differ from a parsed one.
    PlayerStats s;
    auto count = [](int v) { return std::max(0, v); };
    for (const auto& [n, l] : in.levels)
        if (n > 0)
            s.levels[n] = {count(l.started),  count(l.won),       count(l.lost),
                           count(l.bestTime), count(l.bestStars), count(l.gold)};
    s.levelsWon = CountLevelsWon(s.levels);
    s.winStreak = count(in.winStreak);
    s.winStreakRecord = count(in.winStreakRecord);
    s.totalTime = count(in.totalTime);
    for (const FinishedLevel& r : in.recent)
        s.recent.push_back({count(r.level), count(r.time), r.won});
    while (s.recent.size() > PlayerStats::kRecentCount) s.recent.pop_front();
    return s;
}

// The last stored text and what it reads as; per thread, as the store may be used from tests'
// threads too.
struct ReadCache {
    // Separates a cache never filled from one that holds real contents.
    bool valid = false;
    std::string text;
    PlayerStats stats;
};

ReadCache& Cache() {
    thread_local ReadCache cache;
    return cache;
}

// Writes into a buffer sized once for the longest text the rows can give, so each piece is a
// plain copy.
class TextWriter {
public:
    // Room for the longest row, recent entry and the rest, every number at its longest.
    static constexpr size_t kFixed = 256, kPerRow = 192, kPerRecent = 96;

    TextWriter(std::string& out, size_t rows, size_t recent) : out_(out) {
        // For 2 rows and 3 recent entries this is 256 + 384 + 288 = 928 bytes. The writes below do
        // no bounds checks, so the constants must grow with any longer key or added field. The
        // string must not be resized elsewhere while p_ points into it.
        out_.resize(kFixed + rows * kPerRow + recent * kPerRecent);
        p_ = out_.data();
    }
    template <size_t N>
    void Raw(const char (&s)[N]) {
        // N counts the literal's closing zero, which must not end up in the text.
        std::memcpy(p_, s, N - 1);
        p_ += N - 1;
    }
    void Raw(std::string_view s) {
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }
    // 11 characters hold the longest int, -2147483648. to_chars adds no closing zero.
    void Int(int v) { p_ = std::to_chars(p_, p_ + 11, v).ptr; }
    void Bool(bool v) { v ? Raw("true") : Raw("false"); }
    void Finish() {
        assert(p_ <= out_.data() + out_.size());
        // Cuts off the unused tail; until then the string still has its full working size.
        out_.resize(size_t(p_ - out_.data()));
    }

private:
    std::string& out_;
    char* p_;
};

// The part that wins and losses share. Negative seconds count as 0, and the oldest entry leaves
// once the list is over its length.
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

void PlayerStats::WriteText(std::string& out) const {
    // Keys in the order nlohmann's sorted objects give them; level numbers sort as texts.
    std::vector<std::pair<std::string, const LevelStats*>> rows;
    rows.reserve(levels.size());
    for (const auto& [n, l] : levels) rows.emplace_back(std::to_string(n), &l);
    // Sorting as text puts level 10 before level 2, as the JSON object does. The rows point into
    // levels, which must stay unchanged until writing ends.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    TextWriter w(out, rows.size(), recent.size());
    w.Raw("{\"levels\":{");
    for (size_t i = 0; i < rows.size(); ++i) {
        // The keys are written in alphabetical order. A new field has to go in at its sorted place
        // here as well as into ToJson, or the two texts stop being equal.
        const LevelStats& l = *rows[i].second;
        if (i) w.Raw(",");
        w.Raw("\"");
        w.Raw(rows[i].first);
        w.Raw("\":{\"bestStars\":");
        w.Int(l.bestStars);
        w.Raw(",\"bestTime\":");
        w.Int(l.bestTime);
        w.Raw(",\"gold\":");
        w.Int(l.gold);
        w.Raw(",\"lost\":");
        w.Int(l.lost);
        w.Raw(",\"started\":");
        w.Int(l.started);
        w.Raw(",\"won\":");
        w.Int(l.won);
        w.Raw("}");
    }
    w.Raw("},\"levelsWon\":");
    w.Int(levelsWon);
    w.Raw(",\"recent\":[");
    for (size_t i = 0; i < recent.size(); ++i) {
        if (i) w.Raw(",");
        w.Raw("{\"level\":");
        w.Int(recent[i].level);
        w.Raw(",\"time\":");
        w.Int(recent[i].time);
        w.Raw(",\"won\":");
        w.Bool(recent[i].won);
        w.Raw("}");
    }
    w.Raw("],\"totalTime\":");
    w.Int(totalTime);
    w.Raw(",\"winStreak\":");
    w.Int(winStreak);
    w.Raw(",\"winStreakRecord\":");
    w.Int(winStreakRecord);
    w.Raw("}");
    w.Finish();
}

std::string PlayerStats::ToText() const {
    std::string out;
    WriteText(out);
    return out;
}

PlayerStats PlayerStats::FromJson(const nlohmann::json& j) {
    PlayerStats s;
    if (!j.is_object()) return s;
    if (auto it = j.find("levels"); it != j.end() && it->is_object())
        for (const auto& [key, l] : it->items()) {
            // atoi gives 0 for a key that does not start with a number, so such rows are skipped
            // along with level 0 and below. If "07" and "7" are both present, the later "7"
            // replaces the row.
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
    ReadCache& cache = Cache();
    // Comparing with the text just fetched means a value changed or deleted elsewhere is noticed;
    // the cache never answers on its own.
    if (cache.valid && cache.text == text) return cache.stats;
    nlohmann::json j;
    if (platform::BoundedInput::CheckNesting(text)) j = nlohmann::json::parse(text, nullptr, false);
    // Too deep nesting leaves j null, which also ends here. Only the first unreadable text is
    // kept, so a later one does not overwrite it. The cache is not filled, so the warning returns
    // on each load until a save.
    if (j.is_discarded() || !j.is_object()) {
        // The next save replaces it; keep what was there.
        if (!Prefs::HasKey(kCorruptCopyKey)) Prefs::SetString(kCorruptCopyKey, text);
        platform::Debug::LogWarning("the statistics could not be read; starting them afresh");
        return {};
    }
    PlayerStats s = FromJson(j);
    cache.valid = true;
    cache.text = std::move(text);
    cache.stats = s;
    return s;
}

void PlayerStats::Save() const {
    ReadCache& cache = Cache();
    WriteText(cache.text);  // into the kept buffer
    // Keeps the cleaned form, not the object itself, so that Load gives the same answer whether or
    // not it has to parse.
    cache.stats = ReadBack(*this);
    cache.valid = true;  // Load compares with what the store holds, so a failed write is harmless
    Prefs::SetString(kKey, cache.text);
}

void PlayerStats::RecordStart(int level) {
    PlayerStats s = Load();
    // The index creates a zeroed row for a level not seen before. A start touches neither the
    // streak nor the recent list, so an abandoned level shows only in this count.
    ++s.levels[level].started;
    s.Save();
}

void PlayerStats::RecordWin(int level, int seconds, int stars, int gold) {
    PlayerStats s = Load();
    LevelStats& l = s.levels[level];
    ++l.won;
    // 0 means not yet won, so a first win of 0 seconds is stored as 1. After that only a shorter
    // positive time replaces it: 60 then 45 gives 45, while 0 changes nothing.
    if (l.bestTime == 0 || (seconds > 0 && seconds < l.bestTime)) l.bestTime = std::max(1, seconds);
    l.bestStars = std::max(l.bestStars, stars);
    l.gold += std::max(0, gold);
    // Recounted after won was raised, so a first win adds one and a repeat adds none.
    s.levelsWon = CountLevelsWon(s.levels);
    // The streak is raised before the comparison: with both at 4, both become 5.
    s.winStreakRecord = std::max(s.winStreakRecord, ++s.winStreak);
    Finish(s, level, seconds, true);
    s.Save();
}

void PlayerStats::RecordLoss(int level, int seconds, int gold) {
    PlayerStats s = Load();
    LevelStats& l = s.levels[level];
    ++l.lost;
    l.gold += std::max(0, gold);
    // Ends the current streak; the record streak stays. Gold gained in a lost level is still added
    // above.
    s.winStreak = 0;
    Finish(s, level, seconds, false);
    s.Save();
}

}  // namespace nebrix
