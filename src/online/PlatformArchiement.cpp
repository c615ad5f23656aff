/*
 * Forwards the button's click to the PlatformGamesController singleton, and does nothing while no
 * instance of it exists.
 */
#include "online/PlatformArchiement.h"

#include "online/PlatformGamesController.h"
#include "platform/Describer.h"

namespace nebrix {

void PlatformArchiement::ShowArchiementUI() {
    if (PlatformGamesController::HasInstance())
        PlatformGamesController::Instance()->ShowArchimentUI();
}

void PlatformArchiement::Describe(platform::Describer& d) {
    NEBRIX_OPS(d, ShowArchiementUI);
}

}  // namespace nebrix
