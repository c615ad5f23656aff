#pragma once

// One cell of the reward popup. Filling it in credits its entry.

#include "rewards/Reward.h"

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace nebrix {

class RewardItem : public platform::Component {
    NEBRIX_CLASS(RewardItem)
public:
    platform::Ref<platform::Text> quantityTxt;
    platform::Ref<platform::Image> iconReward;

    void SetUp(const Reward& reward);
    void Describe(platform::Describer& d) override;

private:
    // What the cell was last filled with, for the snapshot.
    Reward shown_{};
};

}  // namespace nebrix
