/*
 * Deactivates its own object when the player's level is below levelUnlock; an equal level, or no
 * PlayerData, leaves it shown.
 */
#include "boosters/UnlockFeaure.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void UnlockFeaure::Start() {
    if (PlayerData::HasInstance() && PlayerData::Instance()->player.level < levelUnlock)
        gameObject()->SetActive(false);
}

void UnlockFeaure::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, levelUnlock);
}

}  // namespace nebrix
