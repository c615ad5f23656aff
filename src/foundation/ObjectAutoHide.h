#pragma once

// Hides its own object after each showing. The wait is fixed when the component wakes, so a
// later change of timeHide does not change it.

#include "foundation/WaitForSecondCache.h"
#include "platform/Component.h"

namespace nebrix {

class ObjectAutoHide : public platform::Component {
    NEBRIX_CLASS(ObjectAutoHide)
public:
    float timeHide = 1;
    WaitForSeconds timeWait;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace nebrix
