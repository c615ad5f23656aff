#pragma once

// One slot of the lucky wheel: the entry it would grant, its icon and "xN".

#include "foundation/Types.h"
#include "rewards/Reward.h"

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <cstdint>

namespace nebrix {

class SpinItem : public platform::Component {
    NEBRIX_CLASS(SpinItem)
public:
    Types::RewardType rewardType{};
    platform::Ref<platform::Text> quantityTxt;
    platform::Ref<platform::Image> iconReward;
    int32_t position = 0;

    void SetUp(const Reward& reward);
    int32_t Quantity() const { return quanityReward; }
    void Describe(platform::Describer& d) override;

private:
    int32_t quanityReward = 0;
};

}  // namespace nebrix
