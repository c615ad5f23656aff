#pragma once

// The leaderboard button: opens the games platform's leaderboard screen.

#include "platform/Component.h"

namespace nebrix {

class PlatformLeaderBoard : public platform::Component {
    NEBRIX_CLASS(PlatformLeaderBoard)
public:
    void Describe(platform::Describer& d) override;
    void ShowLeaderBoardUI();
};

}  // namespace nebrix
