#pragma once

// Panel entrance: scale 0.5 to 1 over baseTime each time the object is shown.

#include "platform/Component.h"
#include "platform/Tween.h"

namespace nebrix {

class OpenAnim : public platform::Component {
    NEBRIX_CLASS(OpenAnim)
public:
    float baseTime = 0.2f;
    // Above 0: the pop is drawn on that grid (Tween::SetDrawStep), for small decorations.
    double drawStep = 0;

    void OnEnable() override;

private:
    platform::TweenPtr tween_;
};

}  // namespace nebrix
