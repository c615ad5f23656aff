/*
 * Compares the stored time of the last gold receipt with the clock and switches the badge object
 * to match, keeping the answer for badges that ask later.
 */
#include "rewards/BonusGoldNotice.h"

#include "rewards/EverySecond.h"

#include "foundation/GameConfig.h"
#include "rewards/BonusWait.h"

#include "platform/Describer.h"

namespace nebrix {

bool BonusGoldNotice::GoldReceivable() {
    // Not a pure read: a stored time that is settled gets written back.
    auto left = BonusWait::SettledRemaining(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS,
                                            GameConfig::MIN_CAN_RECEIVE_GOLD_BONUS * 60.0);
    return !left || *left <= 0;
}

void BonusGoldNotice::OnEnable() {
    StartRoutine(EverySecond([this] { Check(); }));
}

// The answer is kept even when no badge object is set.
void BonusGoldNotice::Check() {
    receivable_ = GoldReceivable();
    checked_ = true;
    if (notice) notice->SetActive(receivable_);
}

void BonusGoldNotice::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, notice);
    NEBRIX_OPS(d, Check);
}

}  // namespace nebrix
