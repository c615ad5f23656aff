#include "rewards/QuestLayout.h"

#include "rewards/QuestItem.h"

#include "platform/Describer.h"

namespace nebrix {

void QuestLayout::ClickClaim() {
    if (questItem) questItem->ClickClaim();
}

void QuestLayout::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, rewardQuantityTxt, questTitle, processTxt, completeIcon);
    d.Value("fill", process ? process->fillAmount : 0.f);
    d.Value("claimInteractable", btnClaim && btnClaim->interactable);
    d.Value("claimShown", btnClaim && btnClaim->gameObject()->activeSelf());
    d.Value("rewardIcon", rewardIcon ? rewardIcon->sprite : "");
    NEBRIX_OPS(d, ClickClaim);
}

}  // namespace nebrix
