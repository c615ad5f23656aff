#pragma once

// One offer of gold for crystals. Asks before it takes anything.

#include "platform/Component.h"
#include "platform/Text.h"

#include <cstdint>

namespace nebrix {

class GoldProduct : public platform::Component {
    NEBRIX_CLASS(GoldProduct)
public:
    int32_t quantity = 0;  // gold given
    int32_t price = 0;     // crystals taken
    // Display only: filled from the two numbers when the product starts.
    platform::Ref<platform::Text> quantityTxt;
    platform::Ref<platform::Text> priceTxt;

    void Start() override;
    void Describe(platform::Describer& d) override;

    void ClickBuy();
};

}  // namespace nebrix
