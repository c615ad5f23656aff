/*
 * Polls the Toggle each frame and redraws the switch only when its state differs from the one last
 * drawn, held in shown_.
 */
#include "screens/ToggleSwitch.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Toggle.h"
#include "platform/Tween.h"

namespace nebrix {

void ToggleSwitch::OnEnable() {
    // Matches neither 0 nor 1, so the Refresh below cannot skip as unchanged, and the knob is
    // placed without sliding.
    shown_ = -1;
    Refresh(false);
}

void ToggleSwitch::Update() {
    Refresh(true);
}

void ToggleSwitch::Refresh(bool animate) {
    auto* toggle = gameObject()->GetComponent<platform::Toggle>();
    if (!toggle) return;
    int on = toggle->isOn() ? 1 : 0;
    if (on == shown_) return;
    shown_ = on;
    if (auto* track = gameObject()->GetComponent<platform::Image>())
        track->sprite = on ? onSprite : offSprite;
    if (stateTxt) stateTxt->text = on ? "ON" : "OFF";
    if (knob) {
        platform::Vec3 to{on ? knobTravel : -knobTravel, 0, 0};
        if (animate)
            platform::Tweens::LocalMove(knob.get(), to, 0.12f)->SetEase(platform::Ease::OutQuad);
        else
            knob->localPosition = to;
    }
    // The caption sits opposite the knob: with knobTravel 40, "on" puts the knob at 40 and the
    // caption at -24.
    if (stateTxt)
        stateTxt->gameObject()->localPosition = {on ? -knobTravel * 0.6f : knobTravel * 0.6f, 0, 0};
}

}  // namespace nebrix
