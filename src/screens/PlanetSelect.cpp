/*
 * Shows or hides one marker object by testing the player's level against a half-open range, again
 * each time the component is enabled.
 */
#include "screens/PlanetSelect.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"

namespace nebrix {

void PlanetSelect::OnEnable() {
    if (PlayerData::HasInstance()) Check(PlayerData::Instance()->player.level);
}

void PlanetSelect::Check(int32_t level) {
    // With bounds 1 and 11, level 11 hides the marker.
    if (plant) plant->SetActive(minLevel <= level && level < maxLevel);
}

void PlanetSelect::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, minLevel, maxLevel, plant);
    d.Value("shown", plant && plant->activeSelf());
}

}  // namespace nebrix
