/*
 * Sends the button's click on to PlatformGamesController, which picks the star board; without an
 * instance the click has no effect.
 */
#include "online/PlatformLeaderBoard.h"

#include "online/PlatformGamesController.h"
#include "platform/Describer.h"

namespace nebrix {

void PlatformLeaderBoard::ShowLeaderBoardUI() {
    if (PlatformGamesController::HasInstance())
        PlatformGamesController::Instance()->ShowLeaderBoard();
}

void PlatformLeaderBoard::Describe(platform::Describer& d) {
    NEBRIX_OPS(d, ShowLeaderBoardUI);
}

}  // namespace nebrix
