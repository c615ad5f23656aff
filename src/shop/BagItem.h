#pragma once

// One line of the bag's item page: how many of one good the player holds.

#include "foundation/Types.h"
#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class BagItem : public platform::Component {
    NEBRIX_CLASS(BagItem)
public:
    Types::RewardType rewardType = Types::RewardType::CardRocket;
    platform::Ref<platform::Text> quantityTxt;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void Check();
    // The count the line shows for `type` (0 for gold and crystals, which the top bar shows).
    static int Count(Types::RewardType type);
};

}  // namespace nebrix
