// nebrix_loadgen: throughput and latency of nebrix-server on loopback, and the cost of a top-100
// board read at a large player count.
//
//   nebrix_loadgen --db sqlite:FILE|postgresql://... [--players 10000] [--concurrency 1,16,64]
//                  [--seconds 5] [--max-requests 300000] [--board-players 100000] [--pool N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "LoadGenerator.h"
#include "backend/Api.h"
#include "server/HttpServer.h"

using namespace nebrix;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Signs players in through the rules (no HTTP), uploads a record and a star total for each.
std::vector<bench::PlayerLogin> SeedPlayers(backend::Api& api, int count, int threads) {
    // Full size from the start: workers write to separate elements and the vector never
    // reallocates under them.
    std::vector<bench::PlayerLogin> players(count);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Workers stride through the indexes: of 16, worker 3 takes 3, 19, 35 and so on, so no
            // player is handled twice.
            for (int i = t; i < count; i += threads) {
                auto& p = players[i];
                p.customId = "load-" + std::to_string(i);
                // Sign-in goes first, with an empty token, because its reply carries the token
                // that the two calls below send.
                auto login = api.Handle({"LoginWithCustomID",
                                         "",
                                         {{"customId", p.customId}, {"createAccount", true}},
                                         ""});
                p.playerId = login.body.value("playerId", "");
                p.token = login.body.value("sessionToken", "");
                api.Handle(
                    {"UpdateUserData",
                     p.token,
                     {{"data", {{"PlayerData", bench::LoadGenerator::SampleRecord(i % 90, i)}}},
                      {"permission", "Public"}},
                     ""});
                api.Handle({"UpdatePlayerStatistics",
                            p.token,
                            {{"statistics", {{{"statisticName", "Top Star"}, {"value", i % 300}}}}},
                            ""});
            }
        });
    }
    for (auto& w : workers) w.join();
    return players;
}

// Adds board-only players straight into the tables, a thousand per transaction.
void SeedBoard(backend::Store& store, int count, int threads) {
    std::vector<std::thread> workers;
    std::atomic<int> next = 0;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::mt19937 rng(t);
            // Workers claim batches by moving the shared counter on by 1000. For a count of 2500
            // the claims 0, 1000 and 2000 are worked, the last one stopping at 2499, and a claim
            // of 3000 ends the loop.
            for (int batch; (batch = next.fetch_add(1000)) < count;) {
                store.Transact(backend::TxKind::Write, [&](backend::Tx& tx) {
                    for (int i = batch; i < std::min(count, batch + 1000); ++i) {
                        char id[32];
                        // Zero padding gives ids of one length, 16 characters, whose text order is
                        // their number order: 42 becomes B000000000000042.
                        std::snprintf(id, sizeof id, "B%015d", i);
                        // The ids depend only on i, so seeding a database that already holds these
                        // players leaves their rows as they are.
                        tx.Run(
                            "INSERT INTO players (id, custom_id, display_name, created_at) "
                            "VALUES ($1, $2, $3, 0) ON CONFLICT (id) DO NOTHING",
                            {std::string(id), std::string("board-") + id,
                             std::string("Pilot ") + id});
                        // Values below 3000 over 100,000 players put about 33 on each value, so
                        // the board has many ties; reached_at still differs from player to player.
                        tx.Run(
                            "INSERT INTO statistics (name, player_id, period, value, reached_at) "
                            "VALUES ('Top Star', $1, 0, $2, $3) ON CONFLICT (name, player_id) DO "
                            "NOTHING",
                            {std::string(id), static_cast<std::int64_t>(rng() % 3000),
                             static_cast<std::int64_t>(i)});
                    }
                });
            }
        });
    }
    for (auto& w : workers) w.join();
}

// Turns "1,16,64" into 1, 16 and 64, in the order given, which is also the order of the load runs.
// An item that does not start with a number makes std::stoi throw.
std::vector<int> ParseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    for (std::string item; std::getline(ss, item, ',');) out.push_back(std::stoi(item));
    return out;
}

}  // namespace

// Seeds players without HTTP, then starts the server in this process on its own thread and runs
// the load once per concurrency level against the same store. The big board is added only after
// that, so the load figures are for the played players alone. Wrong usage exits with 2, a store or
// port that cannot be opened with 1.
int main(int argc, char** argv) {
    std::string db;
    int players = 10000, boardPlayers = 100000, pool = 0;
    double seconds = 5;
    long long maxRequests = 300000;
    std::vector<int> levels = {1, 16, 64};
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--db")
            db = v;
        else if (a == "--players")
            players = std::clamp(std::stoi(v), 1, 1000000);
        else if (a == "--board-players")
            boardPlayers = std::clamp(std::stoi(v), 0, 1000000);
        else if (a == "--seconds")
            seconds = std::clamp(std::stod(v), 0.1, 120.0);
        else if (a == "--max-requests")
            maxRequests = std::clamp(std::stoll(v), 1LL, 10000000LL);
        else if (a == "--concurrency")
            levels = ParseList(v);
        else if (a == "--pool")
            pool = std::clamp(std::stoi(v), 1, 256);
        else
            return std::fprintf(stderr, "unknown option %s\n", a.c_str()), 2;
    }
    if (db.empty()) return std::fprintf(stderr, "usage: nebrix_loadgen --db URL [options]\n"), 2;
    // The largest level sizes both the store's pool and the server's threads, since one store and
    // one server handle all the levels.
    int most = *std::max_element(levels.begin(), levels.end());

    std::string error;
    // Without --pool the size is half the largest concurrency, held between 4 and 32: a largest
    // level of 1 gives 4, 64 gives 32, and 200 gives 32 as well.
    if (pool == 0) pool = std::min(32, std::max(4, most / 2));
    auto store = backend::OpenStore(db, error, pool);
    if (!store) return std::fprintf(stderr, "cannot open %s: %s\n", db.c_str(), error.c_str()), 1;
    // Read before the store is moved into the API, after which this pointer is empty.
    std::string kind = store->Kind();
    backend::Api api(std::move(store));
    auto t0 = Clock::now();
    auto logins = SeedPlayers(api, players, 16);
    std::printf("store=%s seeded players=%d in %.1fs\n", kind.c_str(), players,
                std::chrono::duration<double>(Clock::now() - t0).count());

    server::ServerOptions options;
    // Port 0 lets the system pick a free port, so http.port() is asked for the real one only after
    // Bind.
    options.port = 0;
    // Eight threads beyond the largest level stay free even when every load connection occupies
    // one.
    options.threads = most + 8;
    options.log = nullptr;
    server::HttpServer http(api, options);
    // Binding happens here rather than on the serving thread, so a failure is reported before any
    // thread starts and the port is known to the clients below.
    if (!http.Bind(error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    std::thread serving([&] { http.Run(); });

    // The logins are copied, not moved, because the board reads below still use the first one's
    // token.
    bench::LoadGenerator load(http.port(), logins);
    for (int c : levels) {
        auto r = load.Run(c, seconds, maxRequests);
        std::printf(
            "store=%s players=%d concurrency=%d requests=%lld errors=%lld seconds=%.2f "
            "rps=%.0f p50_ms=%.2f p99_ms=%.2f max_ms=%.1f\n",
            kind.c_str(), players, r.concurrency, static_cast<long long>(r.requests),
            static_cast<long long>(r.errors), r.seconds, r.Rps(), r.p50Ms, r.p99Ms, r.maxMs);
        // Shows each level's result as soon as it is done, even when the output goes to a pipe or
        // file and is buffered.
        std::fflush(stdout);
    }

    if (boardPlayers > 0) {
        t0 = Clock::now();
        SeedBoard(api.store(), boardPlayers, 8);
        std::printf("store=%s seeded board players=%d in %.1fs\n", kind.c_str(), boardPlayers,
                    std::chrono::duration<double>(Clock::now() - t0).count());
        json query = {{"statisticName", "Top Star"},
                      {"startPosition", 0},
                      {"maxResultsCount", 100},
                      {"profileConstraints", {{"showDisplayName", true}, {"showAvatarUrl", true}}}};
        std::vector<double> direct, overHttp;
        httplib::Client client("127.0.0.1", http.port());
        // Each round times the same query twice, first straight through the API and then over
        // HTTP, so the gap between the two series shows what the HTTP path adds.
        for (int i = 0; i < 200; ++i) {
            auto a = Clock::now();
            auto res = api.Handle({"GetLeaderboard", logins[0].token, query, ""});
            auto b = Clock::now();
            auto wire = client.Post("/v1/GetLeaderboard", {{"X-Session-Token", logins[0].token}},
                                    query.dump(), "application/json");
            auto c = Clock::now();
            if (res.status != 200 || res.body["leaderboard"].size() != 100 || !wire ||
                wire->status != 200)
                return std::fprintf(stderr, "board read failed\n"), 1;
            direct.push_back(std::chrono::duration<double, std::milli>(b - a).count());
            overHttp.push_back(std::chrono::duration<double, std::milli>(c - b).count());
        }
        for (auto* v : {&direct, &overHttp}) std::sort(v->begin(), v->end());
        // The fixed indexes belong to the 200 rounds above: 100 is the median and 200 * 99 / 100 =
        // 198 the 99th percentile. Changing the round count means changing them too.
        std::printf(
            "store=%s board_players=%d top100 direct p50_ms=%.2f p99_ms=%.2f http p50_ms=%.2f "
            "p99_ms=%.2f\n",
            kind.c_str(), boardPlayers + players, direct[100], direct[198], overHttp[100],
            overHttp[198]);
    }
    // Stop has to come before the join, which waits for Run to return on the serving thread.
    http.Stop();
    serving.join();
    return 0;
}
