/*
 * Starts a repeating check on enable that switches a badge by the player's ticket count.
 */
#include "rewards/SpinNotification.h"

#include "rewards/EverySecond.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"

namespace nebrix {

void SpinNotification::OnEnable() {
    StartRoutine(EverySecond([this] { Check(); }));
}

void SpinNotification::Check() {
    // Until player data exists, the badge keeps its last state.
    if (!noti || !PlayerData::HasInstance()) return;
    noti->SetActive(PlayerData::Instance()->player.spinTicket > 0);
}

void SpinNotification::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, noti);
    NEBRIX_OPS(d, Check);
}

}  // namespace nebrix
