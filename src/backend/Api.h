#pragma once

// The game backend's rules behind one transport-free call. nebrix-server maps POST /v1/<op> onto
// Handle(); the game's embedded client calls Handle() directly on a worker thread.
//
// Contract:
// - Handle() is thread-safe, never throws, and answers 200 with the operation's result or an error
//   status with {"error": Code, "errorMessage": text} (codes in ApiError.h).
// - Every operation but LoginWithCustomID needs the session token of a sign-in; the player an
//   operation acts on is always the token's, never one named in the body.
// - Api owns its store. The clock is the server's wall clock (UTC plus utcOffsetMinutes decides
//   where a day and a month of the daily and monthly statistics begin); tests inject one.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/OAuthProvider.h"
#include "backend/ServiceApi.h"
#include "backend/Store.h"

namespace nebrix::backend {

struct Request {
    std::string op;
    std::string token;
    nlohmann::json body;
    std::string peer;
};

struct Response {
    int status = 200;
    nlohmann::json body;
};

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct ApiOptions {
    WallClock clock;  // empty: the system clock
    int utcOffsetMinutes = 0;
    std::chrono::hours sessionLifetime{24 * 30};
    // The game, as the sign-in provider knows it.
    std::string socialClientId = "nebrix-desktop";
    std::string socialAppName = "Solitaire Nebrix";
    ServiceOptions services;
};

struct Player;

class Api {
public:
    explicit Api(std::unique_ptr<Store> store, ApiOptions options = {});
    ~Api();
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;

    Response Handle(const Request& request);

    // Operator actions, not reachable by players.
    void SetTitleData(const std::string& key, const std::string& value);
    // Removes the account with its sessions, data and statistics; its tokens stop working.
    void DeletePlayer(const std::string& playerId);

    Store& store() { return *store_; }
    // The sign-in provider on the same store and clock.
    OAuthProvider& oauth() { return *oauth_; }
    // Remote values, analytics, the games platform and the country.
    ServiceApi& services() { return *services_; }

private:
    using Op = nlohmann::json (Api::*)(Tx&, const Player&, const nlohmann::json&);

    nlohmann::json Login(const nlohmann::json& body);
    Player Authenticate(Tx& tx, const std::string& token);
    std::int64_t NowMicros() const;

    nlohmann::json UpdateUserData(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json GetUserData(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json GetTitleData(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json UpdateDisplayName(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json UpdateAvatarUrl(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json UpdateStatistics(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json GetLeaderboard(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json GetLeaderboardAround(Tx& tx, const Player& player, const nlohmann::json& body);
    nlohmann::json SignInWithCredential(Tx& tx, const Player& player, const nlohmann::json& body);

    std::unique_ptr<Store> store_;
    ApiOptions options_;
    std::unique_ptr<OAuthProvider> oauth_;
    std::unique_ptr<ServiceApi> services_;
};

}  // namespace nebrix::backend
