// Statistics and leaderboards.

#include "backend/Api.h"
#include "backend/ApiError.h"
#include "backend/Limits.h"
#include "backend/Player.h"
#include "backend/RequestBody.h"
#include "backend/StatisticRule.h"

namespace nebrix::backend {

using nlohmann::json;

namespace {

// Sums saturate at the 32-bit range the game reads values in.
#define NEBRIX_SUM "statistics.value + excluded.value"
// Meant for an ON CONFLICT update, where `statistics` is the stored row and `excluded` the one
// being inserted. A stored 2147483000 plus 1000 would be 2147484000, so 2147483647 is kept.
#define NEBRIX_CLAMPED_SUM                                                   \
    "CASE WHEN " NEBRIX_SUM " > 2147483647 THEN 2147483647 WHEN " NEBRIX_SUM \
    " < -2147483648 THEN -2147483648 ELSE " NEBRIX_SUM " END"
// A stored row of another period counts as absent: its value is not added to and its moment is not
// kept. The conflict key has no period, so the new period overwrites the old row.
#define NEBRIX_SAME_PERIOD "statistics.period = excluded.period"

// A value that does not change keeps the moment it was first reached: that moment breaks ties.
constexpr const char* kUpsertLast =
    "INSERT INTO statistics (name, player_id, period, value, reached_at) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (name, player_id) DO UPDATE SET "
    "reached_at = CASE WHEN " NEBRIX_SAME_PERIOD
    " AND statistics.value = excluded.value "
    "THEN statistics.reached_at ELSE excluded.reached_at END, "
    "value = excluded.value, period = excluded.period";

// With 40 stored, sending 5 in the same period gives 45 and a new moment; sending 5 in the next
// period starts over at 5. Adding 0 within the period leaves the moment alone, so it costs no
// place in a tie.
constexpr const char* kUpsertSum =
    "INSERT INTO statistics (name, player_id, period, value, reached_at) "
    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (name, player_id) DO UPDATE SET "
    "reached_at = CASE WHEN " NEBRIX_SAME_PERIOD
    " AND excluded.value = 0 "
    "THEN statistics.reached_at ELSE excluded.reached_at END, "
    "value = CASE WHEN " NEBRIX_SAME_PERIOD " THEN " NEBRIX_CLAMPED_SUM
    " ELSE excluded.value END, period = excluded.period";

// The player id comes last so that no two rows tie and successive offsets neither repeat nor skip
// a row of an unchanged board. GetLeaderboardAround counts the rows ahead by this same order:
// change both together.
constexpr const char* kPage =
    "SELECT s.player_id, s.value, p.display_name, p.avatar_url FROM statistics s "
    "JOIN players p ON p.id = s.player_id WHERE s.name = $1 AND s.period = $2 "
    "ORDER BY s.value DESC, s.reached_at, s.player_id LIMIT $3 OFFSET $4";

// `any` decides whether a row carries a profile object at all, the other two what goes in it.
struct Shown {
    bool displayName = false;
    bool avatarUrl = false;
    bool any = false;
};

Shown ReadConstraints(const RequestBody& body) {
    Shown shown;
    const json* c = body.Find("profileConstraints");
    if (!c) return shown;
    if (!c->is_object()) throw ApiError::Invalid("profileConstraints must be an object");
    RequestBody constraints(*c);
    shown.displayName = constraints.Bool("showDisplayName", false);
    shown.avatarUrl = constraints.Bool("showAvatarUrl", false);
    // showStatistics adds no field of its own: alone, it yields a profile holding just the player
    // id.
    shown.any = shown.displayName || shown.avatarUrl || constraints.Bool("showStatistics", false);
    return shown;
}

// A name or avatar the player lacks is left out of the answer, not written as null. A shown name
// appears twice, on the row and inside its profile.
json Entry(std::int64_t position, const std::string& playerId, std::int64_t value,
           const std::optional<std::string>& name, const std::optional<std::string>& avatar,
           const Shown& shown) {
    json e = {{"position", position}, {"playerId", playerId}, {"statValue", value}};
    if (shown.displayName && name) e["displayName"] = *name;
    if (shown.any) {
        json profile = {{"playerId", playerId}};
        if (shown.displayName && name) profile["displayName"] = *name;
        if (shown.avatarUrl && avatar) profile["avatarUrl"] = *avatar;
        e["profile"] = profile;
    }
    return e;
}

json Page(Tx& tx, const std::string& statistic, std::int64_t period, std::int64_t start,
          std::int64_t count, const Shown& shown) {
    json rows = json::array();
    std::int64_t position = start;
    // The count is bound before the start because the query takes LIMIT as $3 and OFFSET as $4.
    // Positions are zero-based and follow the offset: start 20 numbers the rows 20, 21 and so on.
    for (const Row& r : tx.Run(kPage, {statistic, period, count, start}))
        rows.push_back(Entry(position++, r.Text(0), r.Int(1), r.cells[2], r.cells[3], shown));
    return rows;
}

}  // namespace

// Checks and copies the whole list before the first write. Entries are then applied in list order,
// so a name sent twice is summed twice under Sum, while otherwise its last value stands.
json Api::UpdateStatistics(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    const json* list = body.Find("statistics");
    if (!list || !list->is_array() || list->empty())
        throw ApiError::Invalid("statistics must be a list of {statisticName, value}");
    if (list->size() > limits::kStatisticsPerCall)
        throw ApiError::TooLarge("statistics holds more than " +
                                 std::to_string(limits::kStatisticsPerCall) + " entries");
    struct Update {
        std::string name;
        std::int64_t value;
    };
    std::vector<Update> updates;
    for (const json& item : *list) {
        if (!item.is_object()) throw ApiError::Invalid("a statistic must be an object");
        RequestBody entry(item);
        std::string name = *entry.Text("statisticName", limits::kStatisticNameBytes);
        // Asked for separately so that a missing value is refused instead of being taken for the
        // fallback 0 passed to Int below.
        if (!entry.Find("value")) throw ApiError::Invalid("the value of " + name + " is missing");
        updates.push_back({name, entry.Int("value", INT32_MIN, INT32_MAX, 0)});
    }
    // The time is read once for the call, so its entries share one moment and a period ending
    // midway cannot split them.
    auto now = options_.clock();
    std::int64_t micros = NowMicros();
    // Set by a name without a known rule. The count it triggers runs after the writes and so
    // includes the new rows: 64 rows pass, a 65th throws and undoes the whole call.
    bool unknownName = false;
    for (const Update& u : updates) {
        StatisticRule rule = StatisticRule::For(u.name);
        unknownName = unknownName || !rule.known;
        tx.Run(rule.aggregation == Aggregation::Sum ? kUpsertSum : kUpsertLast,
               {u.name, player.id, rule.Period(now, options_.utcOffsetMinutes), u.value, micros});
    }
    // Any name makes a row: bound them per player, counting only when a new kind of name came.
    if (unknownName &&
        tx.Run("SELECT COUNT(*) FROM statistics WHERE player_id = $1", {player.id})[0].Int(0) >
            static_cast<std::int64_t>(limits::kStatisticsPerPlayer))
        throw ApiError::TooLarge("a player keeps at most " +
                                 std::to_string(limits::kStatisticsPerPlayer) + " statistics");
    return json::object();
}

// Shows the current period only, ten rows from the top unless asked otherwise. A start past the
// end gives an empty list, not an error.
json Api::GetLeaderboard(Tx& tx, const Player&, const json& raw) {
    RequestBody body(raw);
    std::string statistic = *body.Text("statisticName", limits::kStatisticNameBytes);
    std::int64_t start = body.Int("startPosition", 0, limits::kLeaderboardStart, 0);
    std::int64_t count = body.Int("maxResultsCount", 1, limits::kLeaderboardRows, 10);
    Shown shown = ReadConstraints(body);
    std::int64_t period =
        StatisticRule::For(statistic).Period(options_.clock(), options_.utcOffsetMinutes);
    return {{"leaderboard", Page(tx, statistic, period, start, count, shown)}};
}

json Api::GetLeaderboardAround(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    std::string statistic = *body.Text("statisticName", limits::kStatisticNameBytes);
    std::int64_t count = body.Int("maxResultsCount", 1, limits::kLeaderboardRows, 10);
    Shown shown = ReadConstraints(body);
    std::int64_t period =
        StatisticRule::For(statistic).Period(options_.clock(), options_.utcOffsetMinutes);

    // The size of the board limits how far down the window may start, and is also the position
    // given to a player who has no row yet.
    std::int64_t total = tx.Run("SELECT COUNT(*) FROM statistics WHERE name = $1 AND period = $2",
                                {statistic, period})[0]
                             .Int(0);
    Rows own = tx.Run(
        "SELECT value, reached_at FROM statistics WHERE name = $1 AND player_id = $2 "
        "AND period = $3",
        {statistic, player.id, period});
    if (own.empty()) {
        // Not on the board yet: the bottom of the board, then the player with nothing.
        std::int64_t start = std::max<std::int64_t>(0, total - (count - 1));
        // One row is held back for the player: with 25 ranked and a count of 10, this reads
        // positions 16 to 24 and the player follows at 25. With a count of 1 the page is empty and
        // the player stands alone.
        json rows = Page(tx, statistic, period, start, count - 1, shown);
        Rows profile =
            tx.Run("SELECT display_name, avatar_url FROM players WHERE id = $1", {player.id});
        rows.push_back(Entry(total, player.id, 0, profile[0].cells[0], profile[0].cells[1], shown));
        return {{"leaderboard", rows}};
    }
    // The number of rows that sort before the player's own, which is exactly their zero-based
    // position.
    std::int64_t ahead =
        tx.Run(
              "SELECT COUNT(*) FROM statistics WHERE name = $1 AND period = $2 AND "
              "(value > $3 OR (value = $3 AND (reached_at < $4 OR "
              "(reached_at = $4 AND player_id < $5))))",
              {statistic, period, own[0].Int(0), own[0].Int(1), player.id})[0]
            .Int(0);
    // Centres the window, then slides it to stay on the board. With 25 ranked and a count of 10,
    // 12 ahead starts at 7, 24 ahead starts at 15 to fill the page, and 2 ahead starts at 0. A
    // board shorter than the count also starts at 0.
    std::int64_t start = std::max<std::int64_t>(0, std::min(ahead - count / 2, total - count));
    return {{"leaderboard", Page(tx, statistic, period, start, count, shown)}};
}

}  // namespace nebrix::backend
