#pragma once

// The games platform beside the backend's own boards: one achievement (reaching level 10) and a
// star score board, reported only while `isLogined`, and the platform's two screens, opened
// whatever the flag says (the platform tells a player who is not signed in).

#include "foundation/Singleton.h"

#include <string>

namespace nebrix {

class PlatformGamesController : public Singleton<PlatformGamesController> {
    NEBRIX_CLASS(PlatformGamesController)
public:
    // No operation of the game sets it: the scene authors it (from a setting).
    bool isLogined = false;
    // The platform's identifiers (settings).
    std::string achievementLevel10;
    std::string starLeaderboard;

    void Awake() override;
    void Describe(platform::Describer& d) override;

    void CompleteLevel10();
    void PostScoreStarToLeaderBoard(int score);
    void ShowArchimentUI();
    void ShowLeaderBoard();
    void LoginWithPlatformGames();
};

}  // namespace nebrix
