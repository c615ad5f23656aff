#pragma once

// The undo button's price display.

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class ReturnCard : public platform::Component {
    NEBRIX_CLASS(ReturnCard)
public:
    platform::Ref<platform::Text> goldTxt;

    void Describe(platform::Describer& d) override;
    void SetUp();
    void Click();
};

}  // namespace nebrix
