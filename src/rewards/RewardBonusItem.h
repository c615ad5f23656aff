#pragma once

// One card of the post-level pick. Each showing of the panel draws a fresh reward onto the face,
// covers it, and opens the card for picking once the deal is over; a pick turns it and credits
// what it holds.

#include "foundation/Types.h"
#include "rewards/Reward.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Routine.h"
#include "platform/Text.h"

#include <cstdint>

namespace nebrix {

class RewardBonusItem : public platform::Component {
    NEBRIX_CLASS(RewardBonusItem)
public:
    Types::RewardType rewardType{};
    platform::Ref<platform::GameObject> backCard;  // shown = face down
    platform::Ref<platform::Image> rewardSprite;
    platform::Ref<platform::Text> rewardQuantityTxt;
    bool canClick = false;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void RandomReward();
    // One card's reward: the kind from [1, 13), then its quantity.
    static Reward DrawReward();
    void ClickReward();

    int32_t RewardQuantity() const { return rewardQuantity; }

    // Seconds after each showing at which the card's own steps happen.
    static constexpr double kDrawAt = 0.3;
    static constexpr double kCoverAt = 2.0;
    static constexpr double kOpenAt = 4.0;

private:
    platform::Routine IEShowReward(double shownAt);

    int32_t rewardQuantity = 0;
};

}  // namespace nebrix
