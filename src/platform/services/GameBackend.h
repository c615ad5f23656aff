// GameBackend: the game's client of the online game backend (accounts, user and title data,
// display name and avatar address, statistics, leaderboards).
//
// Contract:
// - Frame thread only. Every operation returns at once; its answer, a result or an error, reaches
//   `done` on the frame thread in phase 2 of a later frame, never inside the call. Nothing blocks a
//   frame and nothing is retried or queued for later.
// - The session token of the last successful sign-in goes with every later call;
//   IsClientLoggedIn() is true from the frame that delivers that sign-in's answer.
// - Answers of one backend arrive in the order the calls were made.
// - Current() is the installed backend, or null when none is (no service: callers skip their
//   call). The installer keeps it alive while the engine that receives its answers lives, and
//   removes it before that engine goes.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nebrix::platform {

struct BackendError {
    std::string error;  // a code: "InvalidRequest", "NotSignedIn", "Timeout", ...
    std::string errorMessage;
    int httpStatus = 0;            // 0 when no answer came (no network, timeout)
    double retryAfterSeconds = 0;  // with "Throttled": how long the server wants us to wait

    // One line for the error log.
    std::string GenerateErrorReport() const;
};

struct BackendAnswer {
    bool ok = false;
    nlohmann::json result;  // the operation's result when ok
    BackendError error;     // when not ok

    static BackendAnswer Success(nlohmann::json result);
    static BackendAnswer Failure(std::string code, std::string message, int httpStatus = 0);
    // The backend's refusal {"error", "errorMessage", "retryAfterSeconds"}; a field missing or of
    // another kind reads as absent, a missing code as `fallbackCode`.
    static BackendAnswer FromErrorBody(const nlohmann::json& body, int httpStatus,
                                       std::string fallbackCode);
};

using BackendCallback = std::function<void(const BackendAnswer&)>;

struct StatisticUpdate {
    std::string statisticName;
    int32_t value = 0;
};

enum class UserDataPermission { Public, Private };

class GameBackend {
public:
    GameBackend();
    virtual ~GameBackend();
    GameBackend(const GameBackend&) = delete;
    GameBackend& operator=(const GameBackend&) = delete;

    static GameBackend* Current();
    // Not owned. Install(nullptr) removes it.
    static void Install(GameBackend* backend);

    bool IsClientLoggedIn() const;
    // The backend identifier of the signed-in player; empty before the sign-in.
    std::string PlayerId() const;
    // Where the backend serves its pages (an http(s) base address), or empty when it has none.
    virtual std::string PageBase() const { return ""; }
    // What this backend is ("embedded", "off", the server's address): for logs and automation.
    virtual std::string Name() const = 0;

    // Any operation of the wire protocol by name.
    void Call(const std::string& op, nlohmann::json body, BackendCallback done);

    void LoginWithCustomID(const std::string& customId, bool createAccount, bool getPlayerProfile,
                           BackendCallback done);
    void UpdateUserData(const std::vector<std::pair<std::string, std::string>>& data,
                        UserDataPermission permission, BackendCallback done);
    // Empty playerId: the signed-in player's own data.
    void GetUserData(const std::string& playerId, BackendCallback done);
    void GetTitleData(BackendCallback done);
    void UpdateUserTitleDisplayName(const std::string& displayName, BackendCallback done);
    void UpdateAvatarUrl(const std::string& imageUrl, BackendCallback done);
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                BackendCallback done);
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                        BackendCallback done);
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                    BackendCallback done);

protected:
    // Carries one call. `deliver` may be called from any thread, once; it hands the answer to the
    // frame thread.
    using Deliver = std::function<void(BackendAnswer)>;
    virtual void Send(const std::string& op, const std::string& token, nlohmann::json body,
                      Deliver deliver) = 0;
    // Hands work to the frame thread of the engine that was current when the backend was made.
    std::function<void(std::function<void()>)> PostToFrame() const;

private:
    struct Session;
    std::shared_ptr<Session> session_;
    std::function<void(std::function<void()>)> post_;
};

}  // namespace nebrix::platform
