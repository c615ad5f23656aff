#include "rewards/SpinNotification.h"

#include "player/PlayerData.h"

#include "platform/Describer.h"

namespace nebrix {

void SpinNotification::OnEnable() {
    StartRoutine(IECheck());
}

void SpinNotification::Check() {
    if (!noti || !PlayerData::HasInstance()) return;
    noti->SetActive(PlayerData::Instance()->player.spinTicket > 0);
}

platform::Routine SpinNotification::IECheck() {
    for (;;) {
        Check();
        co_await platform::Wait(1.f);
    }
}

void SpinNotification::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, noti);
    NEBRIX_OPS(d, Check);
}

}  // namespace nebrix
