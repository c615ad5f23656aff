/*
 * Writes the player's current level into a caption whenever the object is enabled, leaving the
 * text alone if the caption or the player data is absent.
 */
#include "screens/SelectGameplay.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

void SelectGameplay::OnEnable() {
    if (!levelTxt || !PlayerData::HasInstance()) return;
    levelTxt->text = "Level " + std::to_string(PlayerData::Instance()->player.level);
}

void SelectGameplay::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, levelTxt);
}

}  // namespace nebrix
