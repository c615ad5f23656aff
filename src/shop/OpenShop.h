#pragma once

// On a button: opens the shop at one tab. Attaches itself to its button when created.

#include "foundation/Types.h"

#include "platform/Component.h"

namespace nebrix {

class OpenShop : public platform::Component {
    NEBRIX_CLASS(OpenShop)
public:
    ShopTab shopTab = ShopTab::SALE;

    void Awake() override;
    void Describe(platform::Describer& d) override;
    void Click();
};

}  // namespace nebrix
