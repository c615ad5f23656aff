#pragma once

// Plays many players against nebrix-server over loopback HTTP: sign-in, record upload, statistic
// updates and leaderboard reads, the mix the game sends. Bounded by a request count and a time.

#include <cstdint>
#include <string>
#include <vector>

namespace nebrix::bench {

struct LoadResult {
    int concurrency = 0;
    std::int64_t requests = 0;
    std::int64_t errors = 0;
    double seconds = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    double Rps() const { return seconds > 0 ? requests / seconds : 0; }
};

struct PlayerLogin {
    std::string customId;
    std::string playerId;
    std::string token;
};

class LoadGenerator {
public:
    LoadGenerator(int port, std::vector<PlayerLogin> players)
        : port_(port), players_(std::move(players)) {}

    LoadResult Run(int concurrency, double seconds, std::int64_t maxRequests);

    // A record the size the game uploads (its JSON is a few kilobytes).
    static std::string SampleRecord(int level, int gold);

private:
    int port_;
    std::vector<PlayerLogin> players_;
};

}  // namespace nebrix::bench
