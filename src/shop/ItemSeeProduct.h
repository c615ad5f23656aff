#pragma once

// One offer of goods for gold that sells at once, without the yes/no step. The buy-item popup,
// if shown, stays.

#include "foundation/Types.h"

#include "platform/Component.h"
#include "platform/Text.h"

#include <cstdint>

namespace nebrix {

class ItemSeeProduct : public platform::Component {
    NEBRIX_CLASS(ItemSeeProduct)
public:
    int32_t quantity = 0;
    int32_t price = 0;  // gold
    Types::RewardType rewardType = Types::RewardType::ItemSee;
    // Display only: filled when the product starts.
    platform::Ref<platform::Text> quantityTxt;
    platform::Ref<platform::Text> priceTxt;

    void Start() override;
    void Describe(platform::Describer& d) override;

    void ClickBuy();
};

}  // namespace nebrix
