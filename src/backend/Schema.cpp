/*
 * Brings a database up to the tables and indexes this server expects, by running an ordered list
 * of SQL batches. A batch's position in the list is its version: the batch at index 0 makes
 * version 1, and so on. Migrate walks the list and records each finished batch as a row in
 * schema_version; CurrentVersion reads the highest such row back. Because stored versions refer to
 * positions, reordering or removing a batch would make existing databases skip or repeat work.
 */
#include "backend/Schema.h"

#include <vector>

namespace nebrix::backend {
namespace {

// Append new steps; never edit one that has shipped.
const std::vector<std::vector<const char*>> kSteps = {
    {
        "CREATE TABLE players (id TEXT PRIMARY KEY, custom_id TEXT NOT NULL UNIQUE, "
        "display_name TEXT, avatar_url TEXT, created_at BIGINT NOT NULL)",
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, "
        "created_at BIGINT NOT NULL)",
        "CREATE INDEX sessions_by_player ON sessions (player_id)",
        "CREATE TABLE user_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
        "public INTEGER NOT NULL, updated_at BIGINT NOT NULL, PRIMARY KEY (player_id, key))",
        "CREATE TABLE title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        // reached_at orders equal values: who reached the value first ranks higher.
        "CREATE TABLE statistics (name TEXT NOT NULL, player_id TEXT NOT NULL, "
        "period BIGINT NOT NULL, value BIGINT NOT NULL, reached_at BIGINT NOT NULL, "
        "PRIMARY KEY (name, player_id))",
        "CREATE INDEX statistics_by_rank ON statistics "
        "(name, period, value DESC, reached_at, player_id)",
    },
    {
        // The sign-in provider: its users, one-shot codes, access tokens and the browsers that
        // stay signed in with it (secrets only as SHA-256), and each user's linked account.
        "CREATE TABLE oauth_users (id TEXT PRIMARY KEY, name TEXT NOT NULL, "
        "avatar INTEGER NOT NULL, created_at BIGINT NOT NULL)",
        "CREATE TABLE oauth_browsers (secret_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
        "created_at BIGINT NOT NULL)",
        "CREATE TABLE oauth_codes (code_hash TEXT PRIMARY KEY, client_id TEXT NOT NULL, "
        "redirect_uri TEXT NOT NULL, challenge TEXT NOT NULL, user_id TEXT NOT NULL, "
        "scope TEXT NOT NULL, expires_at BIGINT NOT NULL, used INTEGER NOT NULL)",
        "CREATE TABLE oauth_tokens (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
        "client_id TEXT NOT NULL, scope TEXT NOT NULL, code_hash TEXT NOT NULL, "
        "expires_at BIGINT NOT NULL)",
        "CREATE INDEX oauth_tokens_by_code ON oauth_tokens (code_hash)",
        "CREATE TABLE social_links (provider_user_id TEXT PRIMARY KEY, "
        "player_id TEXT NOT NULL, linked_at BIGINT NOT NULL)",
    },
    {
        "CREATE TABLE remote_config (key TEXT PRIMARY KEY, value TEXT NOT NULL, "
        "updated_at BIGINT NOT NULL)",
        "CREATE TABLE config_fetches (client_id TEXT NOT NULL, fetched_at BIGINT NOT NULL)",
        "CREATE INDEX config_fetches_by_client ON config_fetches (client_id, fetched_at)",
        // (player, source, event_id) names one event of one device's queue: a batch sent again
        // after a lost answer is stored once.
        "CREATE TABLE analytics_events (player_id TEXT NOT NULL, source TEXT NOT NULL, "
        "event_id BIGINT NOT NULL, name TEXT NOT NULL, local_day TEXT NOT NULL, "
        "local_time TEXT NOT NULL, received_at BIGINT NOT NULL, "
        "PRIMARY KEY (player_id, source, event_id))",
        "CREATE INDEX analytics_events_by_name ON analytics_events (name, local_day)",
        "CREATE TABLE platform_achievements (player_id TEXT NOT NULL, achievement_id TEXT NOT "
        "NULL, percent BIGINT NOT NULL, unlocked_at BIGINT, updated_at BIGINT NOT NULL, "
        "PRIMARY KEY (player_id, achievement_id))",
        "CREATE TABLE platform_scores (leaderboard_id TEXT NOT NULL, player_id TEXT NOT NULL, "
        "score BIGINT NOT NULL, reached_at BIGINT NOT NULL, PRIMARY KEY (leaderboard_id, "
        "player_id))",
        "CREATE INDEX platform_scores_by_rank ON platform_scores "
        "(leaderboard_id, score DESC, reached_at, player_id)",
    },
};

}  // namespace

// The version follows from the length of the list, so appending a batch raises it with no second
// number to keep in step. Three batches give version 3.
int Schema::LatestVersion() {
    return static_cast<int>(kSteps.size());
}

// Reads the version without creating schema_version; Migrate is what creates that table, so it has
// to have run on this store before.
int Schema::CurrentVersion(Store& store) {
    int version = 0;
    store.Transact(TxKind::Read, [&](Tx& tx) {
        auto rows = tx.Run("SELECT MAX(version) FROM schema_version");
        // MAX over an empty table still gives one row, holding NULL, so both the row and its value
        // are tested before Int is read. Either case leaves the version at 0.
        if (!rows.empty() && !rows[0].IsNull(0)) version = static_cast<int>(rows[0].Int(0));
    });
    return version;
}

// Can be called on each start: with everything applied, each pass finds its step done and changes
// no table. From version 1, the pass for step 0 returns early, step 1 runs and records 2, then
// step 2 runs and records 3.
void Schema::Migrate(Store& store) {
    for (int step = 0; step < LatestVersion(); ++step) {
        // One transaction a step, so steps finished earlier stay in place when a later one throws,
        // and the next call resumes from the recorded version.
        store.Transact(TxKind::Write, [&](Tx& tx) {
            // The lock comes before the version is read. With the read first, two servers starting
            // together could both see the same version and both run the same CREATE statements.
            store.LockForMigration(tx);
            tx.Run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            // Read again in each pass instead of once before the loop, since another server may
            // have applied steps between two of these transactions.
            auto rows = tx.Run("SELECT MAX(version) FROM schema_version");
            int have = rows.empty() || rows[0].IsNull(0) ? 0 : static_cast<int>(rows[0].Int(0));
            // A version above the list's length means tables this list knows nothing about.
            // Throwing here comes before any batch runs, so a binary with three steps leaves a
            // version 4 database's tables alone.
            if (have > LatestVersion())
                throw StoreError("the database was made by a newer server (schema version " +
                                 std::to_string(have) + ")");
            // Leaves the lambda, not the loop: later steps still get their turn. Step is an index
            // and the version a count, so have == step means exactly this batch is next.
            if (have > step) return;
            // Statements run in list order, which matters because an index must follow the table
            // it is built on.
            for (const char* sql : kSteps[step]) tx.Run(sql);
            // Adds a row instead of updating one, which is why the version is read with MAX.
            tx.Run("INSERT INTO schema_version (version) VALUES ($1)",
                   {static_cast<std::int64_t>(step + 1)});
        });
    }
}

}  // namespace nebrix::backend
