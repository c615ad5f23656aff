#pragma once

// A toggle that shows or hides a panel of boosters: off fades the panel out and stops it taking
// presses, on brings both back.

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Toggle.h"

namespace nebrix {

class ToggleBooster : public platform::Component {
    NEBRIX_CLASS(ToggleBooster)
public:
    platform::Ref<platform::Toggle> toggleBooster;
    platform::Ref<platform::GameObject> booster;  // carries a CanvasGroup

    void Awake() override;
    void Describe(platform::Describer& d) override;

    void ToggleValueChanged(bool isOn);
};

}  // namespace nebrix
