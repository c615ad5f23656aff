#include "rewards/RewardItem.h"

#include "boosters/ItemManager.h"
#include "rewards/RewardController.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

namespace {
bool Declared(Types::RewardType type) {
    return int32_t(type) >= int32_t(Types::RewardType::Gold) &&
           int32_t(type) <= int32_t(Types::RewardType::ItemDouble);
}
}  // namespace

void RewardItem::SetUp(const Reward& reward) {
    shown_ = reward;
    if (quantityTxt) quantityTxt->text = std::to_string(reward.quanity);
    if (!Declared(reward.rewardType)) return;
    if (iconReward) iconReward->sprite = ItemManager::Instance()->IconFor(reward.rewardType);
    CreditReward(reward);
}

void RewardItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, quantityTxt);
    d.Value("rewardType", int32_t(shown_.rewardType));
    d.Value("quanity", shown_.quanity);
    d.Value("iconReward", iconReward ? nlohmann::json(iconReward->sprite) : nlohmann::json());
}

}  // namespace nebrix
