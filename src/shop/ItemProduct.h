#pragma once

// One offer of goods for gold, asked for first. Buying it from the buy-item popup closes that
// popup before the reward popup shows the goods.

#include "foundation/Types.h"

#include "platform/Component.h"
#include "platform/Text.h"

#include <cstdint>

namespace nebrix {

class ItemProduct : public platform::Component {
    NEBRIX_CLASS(ItemProduct)
public:
    int32_t quantity = 0;
    int32_t price = 0;  // gold
    platform::Ref<platform::Text> priceTxt;
    Types::RewardType rewardType = Types::RewardType::ItemSee;
    // Display only: the pack size, filled when the product starts.
    platform::Ref<platform::Text> quantityTxt;

    void Start() override;
    void Describe(platform::Describer& d) override;

    void ClickBuy();
};

}  // namespace nebrix
