#pragma once

// Staggered entrance: scale 0.5 to 1 over baseTime + stt x 0.1 s each time the object is shown.

#include "platform/Component.h"
#include "platform/Tween.h"

namespace nebrix {

class PopupOpenAnim : public platform::Component {
    NEBRIX_CLASS(PopupOpenAnim)
public:
    int stt = 1;
    float baseTime = 0.1f;

    void OnEnable() override;
    float Duration() const { return baseTime + stt * 0.1f; }

private:
    platform::TweenPtr tween_;
};

}  // namespace nebrix
