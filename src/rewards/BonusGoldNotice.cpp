#include "rewards/BonusGoldNotice.h"

#include "foundation/GameConfig.h"
#include "rewards/BonusWait.h"

#include "platform/Describer.h"

namespace nebrix {

bool BonusGoldNotice::GoldReceivable() {
    auto last = BonusWait::Read(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS);
    if (!last) return true;
    if (BonusWait::Settle(*last, GameConfig::MIN_CAN_RECEIVE_GOLD_BONUS))
        BonusWait::Store(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS, *last);
    return BonusWait::RemainingSeconds(*last, GameConfig::MIN_CAN_RECEIVE_GOLD_BONUS) <= 0;
}

void BonusGoldNotice::OnEnable() {
    StartRoutine(IECheck());
}

platform::Routine BonusGoldNotice::IECheck() {
    for (;;) {
        Check();
        co_await platform::Wait(1.f);
    }
}

void BonusGoldNotice::Check() {
    if (notice) notice->SetActive(GoldReceivable());
}

void BonusGoldNotice::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, notice);
    NEBRIX_OPS(d, Check);
}

}  // namespace nebrix
