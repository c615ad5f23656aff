#pragma once

// The look of an on/off switch: the track's sprite, the knob's side and the "ON"/"OFF" caption
// follow the Toggle on the same object, however it was switched.

#include "platform/Component.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class ToggleSwitch : public platform::Component {
    NEBRIX_CLASS(ToggleSwitch)
public:
    std::string onSprite = "button_green";
    std::string offSprite = "button_red";
    platform::Ref<platform::GameObject> knob;
    platform::Ref<platform::Text> stateTxt;
    float knobTravel = 40;  // the knob's x on the "on" side; the "off" side is its mirror

    void OnEnable() override;
    void Update() override;

private:
    void Refresh(bool animate);
    int shown_ = -1;
};

}  // namespace nebrix
