#pragma once

// One cell of the display-only reward list: shows an entry, credits nothing.

#include "rewards/Reward.h"

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nebrix {

class RewardUI : public platform::Component {
    NEBRIX_CLASS(RewardUI)
public:
    platform::Ref<platform::Text> quantityTxt;
    platform::Ref<platform::Image> iconReward;

    void SetUp(const Reward& reward);
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
