// The games platform: achievement progress and score boards, and the data of their pages.

#include "backend/Api.h"
#include "backend/ApiError.h"
#include "backend/Player.h"
#include "backend/RequestBody.h"
#include "backend/ServiceApi.h"
#include "backend/ServicePages.h"

#include <cmath>

namespace nebrix::backend {

using nlohmann::json;

namespace {

// The byte limit passed with each achievement and leaderboard id read from a request.
constexpr std::size_t kPlatformIdBytes = 64;
// The most rows a board lists. A player ranked below them still learns their own position, from
// the separate count in LeaderboardFor.
constexpr int kBoardRows = 50;

// NULL becomes JSON null. The test has to come first, because Row::Text throws on a NULL cell.
json OptionalText(const Row& row, std::size_t i) {
    return row.IsNull(i) ? json() : json(row.Text(i));
}

}  // namespace

// The map key is the id that clients send: ReportAchievement refuses ids that are not in it, and
// AchievementsOf lists the entries in key order.
std::map<std::string, PlatformEntry> ServiceOptions::DefaultAchievements() {
    return {
        {"CgkI9Nk4p8YQEAIQAQ", {"Explorer", "Reach level 10: the first planets are behind you."}}};
}

std::map<std::string, PlatformEntry> ServiceOptions::DefaultLeaderboards() {
    return {{"CgkI9Nk4p8YQEAIQAg", {"Stars", "The stars won in every level, all time."}}};
}

// Checks the request, merges it into the player's row and answers with what the row then holds,
// not with what was sent: a report of 40 over a stored 70 answers 70.
json ServiceApi::ReportAchievement(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    std::string id = *body.Text("achievementId", kPlatformIdBytes);
    // Checked before the insert, so only ids from the options get a row.
    if (!options_.achievements.count(id))
        throw ApiError(404, "NotFound", "the games platform has no achievement " + id);
    // The finite test is needed beside the range test: NaN compares false with both bounds and
    // would pass them.
    const json* p = body.Find("percent");
    if (!p || !p->is_number() || !std::isfinite(p->get<double>()) || p->get<double>() < 0 ||
        p->get<double>() > 100)
        throw ApiError::Invalid("percent must be a number from 0 to 100");
    // Rounded down, so 99.9 is stored as 99 and does not unlock; only a full 100 does.
    auto percent = static_cast<std::int64_t>(std::floor(p->get<double>()));
    // Read once, so an unlock and its update carry the same moment.
    const std::int64_t now = now_();
    // Progress only grows, and an unlock keeps the moment it first happened.
    tx.Run(
        "INSERT INTO platform_achievements (player_id, achievement_id, percent, unlocked_at, "
        "updated_at) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (player_id, achievement_id) DO UPDATE SET "
        "percent = CASE WHEN excluded.percent > platform_achievements.percent "
        "THEN excluded.percent ELSE platform_achievements.percent END, "
        "unlocked_at = COALESCE(platform_achievements.unlocked_at, excluded.unlocked_at), "
        "updated_at = excluded.updated_at",
        {player.id, id, percent, percent >= 100 ? Value(now) : Value(nullptr), now});
    // Read in the same transaction, so rows[0] is there: the statement above has just inserted or
    // updated it.
    Rows rows = tx.Run(
        "SELECT percent, unlocked_at FROM platform_achievements WHERE player_id = $1 AND "
        "achievement_id = $2",
        {player.id, id});
    return {{"percent", rows[0].Int(0)}, {"unlocked", !rows[0].IsNull(1)}};
}

// Merges a score into the player's single row on the board and answers with the stored best. With
// 500 stored, a report of 300 answers 500; an equal score changes nothing either, so the earlier
// moment stands.
json ServiceApi::ReportScore(Tx& tx, const Player& player, const json& raw) {
    RequestBody body(raw);
    std::string id = *body.Text("leaderboardId", kPlatformIdBytes);
    if (!options_.leaderboards.count(id))
        throw ApiError(404, "NotFound", "the games platform has no leaderboard " + id);
    const json* s = body.Find("score");
    // Only JSON integers pass, so 12.5 is refused. Values past INT64_MAX parse as unsigned and
    // would turn negative in the conversion below, which is why they are tested apart.
    if (!s || !s->is_number_integer() ||
        (s->is_number_unsigned() && s->get<std::uint64_t>() > INT64_MAX))
        throw ApiError::Invalid("score must be a whole number in 64 bits");
    std::int64_t score = s->get<std::int64_t>();
    // A board keeps each player's best; the moment it was reached breaks ties.
    tx.Run(
        "INSERT INTO platform_scores (leaderboard_id, player_id, score, reached_at) "
        "VALUES ($1, $2, $3, $4) ON CONFLICT (leaderboard_id, player_id) DO UPDATE SET "
        "reached_at = CASE WHEN excluded.score > platform_scores.score THEN excluded.reached_at "
        "ELSE platform_scores.reached_at END, "
        "score = CASE WHEN excluded.score > platform_scores.score THEN excluded.score "
        "ELSE platform_scores.score END",
        {id, player.id, score, now_()});
    Rows rows =
        tx.Run("SELECT score FROM platform_scores WHERE leaderboard_id = $1 AND player_id = $2",
               {id, player.id});
    return {{"best", rows[0].Int(0)}};
}

// Builds one HTML page for the player. It takes no transaction, because AchievementsOf and
// LeaderboardFor each open their own read.
json ServiceApi::PlatformPage(const Player& player, const json& raw) {
    RequestBody body(raw);
    std::string page = *body.Text("page", 32);
    if (page == "achievements") return {{"html", AchievementsHtml(AchievementsOf(player.id))}};
    if (page == "leaderboard") {
        // Without a leaderboardId the board with the lowest key is shown. An id that matches no
        // board makes LeaderboardFor return JSON null, which goes on to LeaderboardHtml.
        std::string first =
            options_.leaderboards.empty() ? "" : options_.leaderboards.begin()->first;
        std::string id =
            body.Text("leaderboardId", kPlatformIdBytes, Presence::Optional).value_or(first);
        return {{"html", LeaderboardHtml(LeaderboardFor(id, player.id))}};
    }
    throw ApiError::Invalid("page must be achievements or leaderboard");
}

// Lists every configured achievement with the player's progress. An empty playerId reads no rows
// and gets them all at 0 percent with no unlock time.
json ServiceApi::AchievementsOf(const std::string& playerId) {
    json list = json::array();
    // Percent and unlock time by achievement id, gathered inside the transaction so the list can
    // be built after it ends.
    std::map<std::string, std::pair<std::int64_t, json>> progress;
    std::string name;
    store_.Transact(TxKind::Read, [&](Tx& tx) {
        if (playerId.empty()) return;
        // The stored unlock time is divided by 1000 and the remainder dropped, so 5999 becomes 5;
        // one that is not unlocked stays null.
        for (const Row& row :
             tx.Run("SELECT achievement_id, percent, unlocked_at FROM platform_achievements "
                    "WHERE player_id = $1",
                    {playerId}))
            progress[row.Text(0)] = {row.Int(1), row.IsNull(2) ? json() : json(row.Int(2) / 1000)};
        // The name stays empty when the player has no row or no display name.
        Rows p = tx.Run("SELECT display_name FROM players WHERE id = $1", {playerId});
        if (!p.empty() && !p[0].IsNull(0)) name = p[0].Text(0);
    });
    // Walks the options rather than the rows: achievements never reported still appear, and rows
    // whose id is no longer configured do not.
    for (const auto& [id, entry] : options_.achievements) {
        auto it = progress.find(id);
        list.push_back({{"id", id},
                        {"title", entry.title},
                        {"description", entry.description},
                        {"percent", it == progress.end() ? 0 : it->second.first},
                        {"unlockedAt", it == progress.end() ? json() : it->second.second}});
    }
    return {{"playerId", playerId}, {"displayName", name}, {"achievements", list}};
}

// Returns the top rows and the player's own standing, or JSON null for an unknown board, before
// touching the database.
json ServiceApi::LeaderboardFor(const std::string& leaderboardId, const std::string& playerId) {
    auto entry = options_.leaderboards.find(leaderboardId);
    if (entry == options_.leaderboards.end()) return json();
    json rows = json::array();
    json mine;
    store_.Transact(TxKind::Read, [&](Tx& tx) {
        int position = 0;
        // Highest score first, then the earlier moment, then the player id, so two rows never tie
        // and the order is the same on each read.
        for (const Row& row :
             tx.Run("SELECT s.player_id, s.score, p.display_name FROM platform_scores s "
                    "JOIN players p ON p.id = s.player_id WHERE s.leaderboard_id = $1 "
                    "ORDER BY s.score DESC, s.reached_at, s.player_id LIMIT $2",
                    {leaderboardId, std::int64_t{kBoardRows}})) {
            // Positions simply count the rows, so equal scores still get different places.
            rows.push_back({{"position", ++position},
                            {"playerId", row.Text(0)},
                            {"displayName", OptionalText(row, 2)},
                            {"score", row.Int(1)},
                            {"you", row.Text(0) == playerId}});
        }
        // The own place is worked out apart from the list, since the player may rank below the row
        // limit.
        if (playerId.empty()) return;
        Rows own = tx.Run(
            "SELECT score, reached_at FROM platform_scores WHERE leaderboard_id = $1 AND "
            "player_id = $2",
            {leaderboardId, playerId});
        if (own.empty()) return;
        // Counts the scores ahead by the same three keys as the ORDER BY above, so the two must
        // change together. With 4 ahead the position is 5.
        Rows ahead = tx.Run(
            "SELECT COUNT(*) FROM platform_scores WHERE leaderboard_id = $1 AND (score > $2 OR "
            "(score = $2 AND (reached_at < $3 OR (reached_at = $3 AND player_id < $4))))",
            {leaderboardId, own[0].Int(0), own[0].Int(1), playerId});
        mine = {{"position", ahead[0].Int(0) + 1}, {"score", own[0].Int(0)}};
    });
    // The field "you" stays null when no playerId was given or the player has no score on this
    // board.
    return {{"id", leaderboardId},
            {"title", entry->second.title},
            {"description", entry->second.description},
            {"rows", rows},
            {"playerId", playerId},
            {"you", mine}};
}

}  // namespace nebrix::backend
