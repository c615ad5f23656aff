#include "rewards/NoticeBonus.h"

#include "rewards/EverySecond.h"

#include "player/PlayerData.h"
#include "rewards/BonusGoldNotice.h"

#include "platform/Describer.h"

namespace nebrix {

void NoticeBonus::OnEnable() {
    StartRoutine(EverySecond([this] { Check(); }));
}

void NoticeBonus::Check() {
    const bool ticket = PlayerData::HasInstance() && PlayerData::Instance()->player.spinTicket > 0;
    // The coin mark on the same place reads the gold time each second; its answer serves here.
    auto* mark = gameObject()->GetComponent<BonusGoldNotice>();
    const bool gold =
        mark && mark->isActiveAndEnabled() ? mark->Receivable() : BonusGoldNotice::GoldReceivable();
    if (notice) notice->SetActive(gold || ticket);
}

void NoticeBonus::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, notice);
    NEBRIX_OPS(d, Check);
}

}  // namespace nebrix
