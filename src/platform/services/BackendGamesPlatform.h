// BackendGamesPlatform: the games platform kept by the game backend. Reports go as backend
// operations under the signed-in player's session; the screens are the backend's pages: opened
// at the server's address, or (an embedded backend has none) written as a file into `pagesDir`
// and opened from there.
#pragma once

#include "platform/services/GamesPlatform.h"

namespace nebrix::platform {

class BackendGamesPlatform : public GamesPlatform {
public:
    explicit BackendGamesPlatform(std::string pagesDir);

    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

    // The address of a page on a server (exposed for tests).
    static std::string PageAddress(const std::string& base, const std::string& page,
                                   const std::string& playerId, const std::string& leaderboardId);

private:
    void Show(const std::string& page, const std::string& leaderboardId);

    std::string pagesDir_;
};

}  // namespace nebrix::platform
