#include "rewards/RewardUI.h"

#include "rewards/PopupRewardController.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

void RewardUI::SetUp(const Reward& reward) {
    if (quantityTxt) quantityTxt->text = std::to_string(reward.quanity);
    const std::string* icon = PopupRewardController::Instance()->IconFor(reward.rewardType);
    if (icon && iconReward) iconReward->sprite = *icon;
}

void RewardUI::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, quantityTxt);
}

}  // namespace nebrix
