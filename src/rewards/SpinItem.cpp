/*
 * Copies a reward entry into one wheel slot, as type, count, "xN" label and icon, and lists those
 * values for inspection.
 */
#include "rewards/SpinItem.h"

#include "boosters/ItemManager.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

void SpinItem::SetUp(const Reward& reward) {
    rewardType = reward.rewardType;
    quanityReward = reward.quanity;
    if (quantityTxt) quantityTxt->text = "x" + std::to_string(quanityReward);
    if (!iconReward) return;
    const int kind = static_cast<int>(rewardType);
    // Kinds outside 1 to 12 have no icon here. Clearing the sprite keeps a refilled slot from
    // showing its previous reward's picture.
    if (kind >= 1 && kind <= 12 && ItemManager::HasInstance())
        iconReward->sprite = ItemManager::Instance()->IconFor(rewardType);
    else
        iconReward->sprite.clear();
}

void SpinItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, rewardType, quantityTxt, position);
    d.Value("quanityReward", quanityReward);
    d.Value("icon", iconReward ? iconReward->sprite : std::string());
    d.Value("angle", gameObject()->localEulerAngles.z);
}

}  // namespace nebrix
