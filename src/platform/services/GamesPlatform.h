// GamesPlatform: the games platform's achievements and score boards, and its own screens.
//
// Contract:
// - Frame thread only. Reports answer `done(true/false)` on the frame thread in a later frame,
//   never inside the call.
// - Show*UI opens the platform's screen with the system (App::OpenURL); a player who is not
//   signed in sees the platform's own notice there. A screen that cannot be reached at all is
//   logged as a warning.
// - Current() is the installed service or null.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nebrix::platform {

class GamesPlatform {
public:
    virtual ~GamesPlatform();

    static GamesPlatform* Current();
    static void Install(GamesPlatform* service);  // not owned; nullptr removes it

    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace nebrix::platform
