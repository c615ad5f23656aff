#pragma once

// The out-of-moves panel's purchase control: price and purchases left.

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class AddMoreCard : public platform::Component {
    NEBRIX_CLASS(AddMoreCard)
public:
    platform::Ref<platform::Text> goldTxt, timesTxt;

    void Describe(platform::Describer& d) override;
    void SetUp();
};

}  // namespace nebrix
