#pragma once

// The backend's services beside accounts and leaderboards: remote values (with the fetch
// throttle), the analytics event store, the games platform (achievements and score boards) and
// the country of an address. Api's table of operations names the players' calls below; the
// operator's tools (nebrix-server config / analytics, the dashboard and the platform pages) call
// the rest directly.
//
// Contract:
// - Thread-safe like Api; every statement binds its values.
// - The players' calls throw ApiError for a refusal and StoreError for a store failure; Api::Handle
//   turns both into answers and checks the token first where a call needs one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Store.h"

namespace nebrix::backend {

struct Player;
struct Response;
class CountryLookup;

struct PlatformEntry {
    std::string title;
    std::string description;
};

struct ServiceOptions {
    // A client may fetch the remote values this many times in a window; then it is throttled.
    int configFetchLimit = 5;
    int configFetchWindowSeconds = 3600;
    // The country answered for loopback and private addresses (two letters; empty: none).
    std::string localCountry;
    // Where GeoIP.dat and GeoIPv6.dat live.
    std::string geoDatabaseDir = "/usr/share/GeoIP";
    // The games platform's achievements and score boards, by identifier.
    std::map<std::string, PlatformEntry> achievements = DefaultAchievements();
    std::map<std::string, PlatformEntry> leaderboards = DefaultLeaderboards();

    static std::map<std::string, PlatformEntry> DefaultAchievements();
    static std::map<std::string, PlatformEntry> DefaultLeaderboards();
};

class ServiceApi {
public:
    using NowMicros = std::function<std::int64_t()>;

    ServiceApi(Store& store, NowMicros now, ServiceOptions options);
    ~ServiceApi();

    // The players' calls.
    Response FetchConfig(const nlohmann::json& body, const std::string& peer);
    nlohmann::json WriteEvents(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json ReportAchievement(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json ReportScore(Tx& tx, const Player& player, const nlohmann::json& body);
    // Renders outside the transaction that signed the caller in: the page reads on its own.
    nlohmann::json PlatformPage(const Player& player, const nlohmann::json& body);

    // Operator: remote values. Keys are 1..64 bytes, values texts of at most 4 KiB.
    void SetConfig(const std::string& key, const std::string& value);
    bool DeleteConfig(const std::string& key);
    std::optional<std::string> GetConfig(const std::string& key);
    std::vector<std::pair<std::string, std::string>> ListConfig();

    // Operator: what the analytics events say.
    struct EventCount {
        std::string day;
        std::string name;
        std::int64_t count = 0;
    };
    std::vector<EventCount> CountEvents();
    struct LevelOutcome {
        int level = 0;
        std::int64_t won = 0;
        std::int64_t lost = 0;
    };
    // From the counts: levels with at least one win or loss, in level order; all events.
    static std::vector<LevelOutcome> LevelCurve(const std::vector<EventCount>& counts);
    static std::int64_t EventTotal(const std::vector<EventCount>& counts);

    // The data of the games platform's pages (empty playerId: nobody signed in).
    nlohmann::json AchievementsOf(const std::string& playerId);
    nlohmann::json LeaderboardFor(const std::string& leaderboardId, const std::string& playerId);
    // The geolocation answer for a caller's address, with its HTTP status.
    std::pair<int, nlohmann::json> Country(const std::string& peer);

    const ServiceOptions& options() const { return options_; }

private:
    Store& store_;
    NowMicros now_;
    ServiceOptions options_;
    std::unique_ptr<CountryLookup> country_;
};

}  // namespace nebrix::backend
