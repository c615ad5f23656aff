#pragma once

// Hides its own object `releaseTime` seconds after each showing.

#include "platform/Component.h"

namespace nebrix {

class AutoDisable : public platform::Component {
    NEBRIX_CLASS(AutoDisable)
public:
    float releaseTime = 1;

    void OnEnable() override;
};

}  // namespace nebrix
