#include "rewards/RewardBonusItem.h"

#include "boosters/ItemManager.h"
#include "rewards/RewardBonusController.h"
#include "rewards/RewardController.h"

#include "platform/Describer.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <string>

namespace nebrix {

namespace {
// Steps are timed from the showing, not from one another, so late frames never add up.
platform::WaitSeconds Until(double shownAt, double second) {
    return platform::Wait(static_cast<float>(shownAt + second - platform::Time::time));
}
}  // namespace

void RewardBonusItem::OnEnable() {
    canClick = false;
    StartRoutine(IEShowReward(platform::Time::time));
}

platform::Routine RewardBonusItem::IEShowReward(double shownAt) {
    co_await Until(shownAt, kDrawAt);
    RandomReward();
    co_await Until(shownAt, kCoverAt);
    if (backCard) backCard->SetActive(true);
    co_await Until(shownAt, kOpenAt);
    canClick = true;
}

Reward RewardBonusItem::DrawReward() {
    using RT = Types::RewardType;
    Reward reward{static_cast<RT>(platform::Random::Range(1, 13)), 1};
    if (reward.rewardType == RT::Gold) reward.quanity = platform::Random::Range(100, 1000);
    if (reward.rewardType == RT::Crystal) reward.quanity = platform::Random::Range(1, 5);
    return reward;
}

void RewardBonusItem::RandomReward() {
    const Reward reward = DrawReward();
    rewardType = reward.rewardType;
    rewardQuantity = reward.quanity;
    if (rewardSprite) rewardSprite->sprite = ItemManager::Instance()->IconFor(rewardType);
    if (rewardQuantityTxt) rewardQuantityTxt->text = "x" + std::to_string(rewardQuantity);
}

void RewardBonusItem::ClickReward() {
    // A card of a closed panel is out of the player's reach, whatever its flag says.
    if (!gameObject()->activeInHierarchy() || !RewardBonusController::HasInstance()) return;
    RewardBonusController* controller = RewardBonusController::Instance();
    if (controller->rewardNum <= 0 || !canClick) return;
    controller->DecreaseRewardNum();
    if (backCard) backCard->SetActive(false);
    canClick = false;
    CreditReward(Reward{rewardType, rewardQuantity});
}

void RewardBonusItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, rewardType, rewardQuantity, canClick, backCard);
    d.Object("rewardSprite", rewardSprite ? rewardSprite->gameObject() : nullptr);
    NEBRIX_DESCRIBE(d, rewardQuantityTxt);
    NEBRIX_OPS(d, RandomReward, ClickReward);
}

}  // namespace nebrix
