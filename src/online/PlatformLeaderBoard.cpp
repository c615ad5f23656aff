#include "online/PlatformLeaderBoard.h"

#include "online/PlatformGamesController.h"
#include "platform/Describer.h"

namespace nebrix {

void PlatformLeaderBoard::ShowLeaderBoardUI() {
    if (PlatformGamesController::HasInstance())
        PlatformGamesController::Instance()->ShowLeaderBoard();
}

void PlatformLeaderBoard::Describe(platform::Describer& d) {
    d.Op("ShowLeaderBoardUI", platform::Operation([this](const platform::CallArgs&) {
             ShowLeaderBoardUI();
             return nlohmann::json();
         }));
}

}  // namespace nebrix
