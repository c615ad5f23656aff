/*
 * Passes achievement and score reports, and requests for the platform's own screens, to whichever
 * GamesPlatform is current. Reports pass only while isLogined is set; the screens need just a
 * current platform. The outcome of a report goes to the log alone, so a caller learns nothing from
 * it.
 */
#include "online/PlatformGamesController.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/services/GamesPlatform.h"

namespace nebrix {

using platform::Debug;
using platform::GamesPlatform;

void PlatformGamesController::Awake() {
    Singleton<PlatformGamesController>::Awake();
    // A duplicate leaves here, so it is not carried across scenes beside the instance already
    // held.
    if (IsDuplicate()) return;
    KeepAcrossScenes();
}

void PlatformGamesController::CompleteLevel10() {
    if (!isLogined) return;
    GamesPlatform* platform = GamesPlatform::Current();
    if (!platform) {
        Debug::Log("Faild");
        return;
    }
    platform->ReportProgress(achievementLevel10, 100, [](bool success) {
        Debug::Log(success ? "Unlock Archiment Success" : "Faild");
    });
}

void PlatformGamesController::PostScoreStarToLeaderBoard(int score) {
    if (!isLogined) return;
    GamesPlatform* platform = GamesPlatform::Current();
    // One handler serves both paths: with no platform it is called directly with false, so that
    // case logs the same line as a refused post.
    auto answer = [](bool success) {
        Debug::Log(success ? "Post score to leaderboard success"
                           : "Post score to leaderboard faild");
    };
    if (!platform) {
        answer(false);
        return;
    }
    platform->ReportScore(static_cast<int64_t>(score), starLeaderboard, answer);
}

void PlatformGamesController::ShowArchimentUI() {
    if (GamesPlatform* platform = GamesPlatform::Current()) platform->ShowAchievementsUI();
}

void PlatformGamesController::ShowLeaderBoard() {
    if (GamesPlatform* platform = GamesPlatform::Current())
        platform->ShowLeaderboardUI(starLeaderboard);
}

void PlatformGamesController::LoginWithPlatformGames() {}

void PlatformGamesController::Describe(platform::Describer& d) {
    d.Field("isLogined", isLogined);
    NEBRIX_OPS(d, CompleteLevel10);
    d.Op("PostScoreStarToLeaderBoard", platform::Operation([this](const platform::CallArgs& a) {
             PostScoreStarToLeaderBoard(a.Int(0));
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, ShowArchimentUI);
    NEBRIX_OPS(d, ShowLeaderBoard);
    // Writes the flag directly: true lets both report methods through, false stops them at their
    // first line.
    d.Op("SetLogined", platform::Operation([this](const platform::CallArgs& a) {
             isLogined = a.Bool(0);
             return nlohmann::json();
         }));
}

}  // namespace nebrix
