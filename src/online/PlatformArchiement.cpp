#include "online/PlatformArchiement.h"

#include "online/PlatformGamesController.h"
#include "platform/Describer.h"

namespace nebrix {

void PlatformArchiement::ShowArchiementUI() {
    if (PlatformGamesController::HasInstance())
        PlatformGamesController::Instance()->ShowArchimentUI();
}

void PlatformArchiement::Describe(platform::Describer& d) {
    d.Op("ShowArchiementUI", platform::Operation([this](const platform::CallArgs&) {
             ShowArchiementUI();
             return nlohmann::json();
         }));
}

}  // namespace nebrix
