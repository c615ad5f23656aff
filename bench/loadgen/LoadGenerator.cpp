/*
 * Measures a server on loopback by keeping a fixed number of client threads busy with a weighted
 * mix of requests. Each thread picks a random login, builds or borrows a body, posts it and notes
 * the latency, starting the next request only when the last has returned, so load follows the
 * server's speed. The threads share the login list and prepared uploads, which they only read, and
 * two atomic counters. Latencies stay in one vector per thread and are merged after the join into
 * the percentiles.
 */
#include "LoadGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace nebrix::bench {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string LoadGenerator::SampleRecord(int level, int gold) {
    json quests = json::array();
    for (int i = 0; i < 12; ++i)
        quests.push_back({{"type", i}, {"progress", i * 3}, {"target", 40}});
    json record = {{"playerName", "Anonymous"},
                   {"gold", gold},
                   {"crystal", 35},
                   {"level", level},
                   {"star", level * 2},
                   {"listQuest", quests},
                   {"inventory", {3, 1, 0, 2, 5, 1}},
                   {"lastTimeReceiveDailyBonus", "639012345678901234"},
                   {"dayReceiveDailyBonus", 4},
                   {"backCardUnlocked", {0, 1, 2, 5, 7}},
                   {"backCardUse", 2}};
    std::string text = record.dump();
    // Trailing spaces are legal JSON whitespace, so the padded record still parses. The max keeps
    // a record already longer than 1500 bytes from being cut.
    text.resize(std::max<size_t>(text.size(), 1500), ' ');
    return text;
}

LoadResult LoadGenerator::Run(int concurrency, double seconds, std::int64_t maxRequests) {
    std::atomic<std::int64_t> issued = 0, errors = 0;
    // Sized before the threads start, so the reference each one takes to its own vector stays
    // valid and samples need no lock.
    std::vector<std::vector<float>> latencies(concurrency);
    auto start = Clock::now();
    auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Uploads are made up front: building a record per request would load the client, not the
    // server.
    std::vector<std::string> uploads;
    for (int level = 1; level <= 25; ++level) {
        int gold = level * 37;
        uploads.push_back(json{
            {"data",
             {{"PlayerData", SampleRecord(level, gold)},
              {"Level", std::to_string(level)},
              {"Gold", std::to_string(gold)}}},
            {"permission",
             "Public"}}.dump());
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < concurrency; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client http("127.0.0.1", port_);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(10, 0);
            // The seed depends only on the thread number, so a thread draws the same sequence of
            // players and operations in each run; only how far it gets differs.
            std::mt19937 rng(1234 + t);
            std::uniform_int_distribution<size_t> pick(0, players_.size() - 1);
            std::uniform_int_distribution<int> roll(0, 99);
            auto& mine = latencies[t];
            // issued++ yields the old value, so exactly maxRequests passes are handed out, though
            // the counter itself ends higher. The deadline is checked only before sending; a
            // request already under way is finished and counted.
            while (Clock::now() < deadline && issued++ < maxRequests) {
                PlayerLogin& p = players_[pick(rng)];
                // A roll from 0 to 99 sets the shares: 5% sign-ins, 25% uploads, 45% statistics,
                // 15% board reads and 10% record reads.
                int r = roll(rng);
                std::string op;
                json body;
                const std::string* raw = nullptr;
                // The game's mix: a sign-in and record upload at every start, three statistics
                // per won level, a board fill per ranking popup.
                if (r < 5) {
                    op = "LoginWithCustomID";
                    body = {{"customId", p.customId},
                            {"createAccount", true},
                            {"getPlayerProfile", true}};
                } else if (r < 30) {
                    op = "UpdateUserData";
                    // Rolls 5 to 29 are 25 values for 25 uploads, so each upload is equally
                    // likely: 5 to 24 map to themselves and 25 to 29 to 0 to 4.
                    raw = &uploads[r % uploads.size()];
                } else if (r < 75) {
                    op = "UpdatePlayerStatistics";
                    const char* names[] = {"Top Star", "TopStarDaily", "TopStarMonthly"};
                    body = {
                        {"statistics", {{{"statisticName", names[r % 3]}, {"value", 1 + r % 3}}}}};
                } else if (r < 90) {
                    op = "GetLeaderboard";
                    const char* names[] = {"Top Star", "TopStarMonthly", "TopStarDaily"};
                    body = {{"statisticName", names[r % 3]},
                            {"startPosition", 0},
                            {"maxResultsCount", 10},
                            {"profileConstraints",
                             {{"showDisplayName", true}, {"showAvatarUrl", true}}}};
                } else {
                    // A board row reads the listed player's record.
                    op = "GetUserData";
                    body = {{"playerId", players_[pick(rng)].playerId}, {"keys", {"PlayerData"}}};
                }
                httplib::Headers headers;
                if (op != "LoginWithCustomID") headers.emplace("X-Session-Token", p.token);
                std::string path = "/v1/" + op;
                // The body is made into text before the clock starts, which keeps serialising out
                // of the latency.
                std::string text = raw ? *raw : body.dump();
                auto t0 = Clock::now();
                auto res = http.Post(path.c_str(), headers, text, "application/json");
                auto t1 = Clock::now();
                mine.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
                if (!res || res->status != 200) ++errors;
            }
        });
    }
    for (auto& t : threads) t.join();
    LoadResult result;
    result.concurrency = concurrency;
    // Taken after the join, so requests that ran past the deadline lengthen the time that the rate
    // is divided by.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<float> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    result.requests = static_cast<std::int64_t>(all.size());
    result.errors = errors;
    if (!all.empty()) {
        std::sort(all.begin(), all.end());
        result.p50Ms = all[all.size() / 2];
        // With 200 samples the index is 198, the second largest; with one sample it is 0.
        result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        result.maxMs = all.back();
    }
    return result;
}

}  // namespace nebrix::bench
