#pragma once

// One twinkle: grows and fades in, then shrinks away and hides itself.

#include "platform/Component.h"

namespace nebrix {

class TwinkleStar : public platform::Component {
    NEBRIX_CLASS(TwinkleStar)
public:
    float duration = 0.9f;
    void OnEnable() override;
};

}  // namespace nebrix
