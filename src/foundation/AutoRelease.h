#pragma once

// Hands its own object back to the pool `timeRelease` seconds after each showing.

#include "platform/Component.h"

namespace nebrix {

class AutoRelease : public platform::Component {
    NEBRIX_CLASS(AutoRelease)
public:
    float timeRelease = 1;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nebrix
