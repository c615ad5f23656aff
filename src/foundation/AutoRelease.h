#pragma once

// Hands its own object back to the pool `timeRelease` seconds after each showing.

#include "platform/Component.h"

namespace nebrix {

class AutoRelease : public platform::Component {
    NEBRIX_CLASS(AutoRelease)
public:
    float timeRelease = 1;

    // Hiding stops the pending release with every other routine of the component.
    void OnEnable() override;
};

}  // namespace nebrix
