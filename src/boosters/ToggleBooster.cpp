/*
 * Passes a toggle's changes on to a panel's CanvasGroup, setting alpha and interactable together.
 * The panel object stays active throughout.
 */
#include "boosters/ToggleBooster.h"

#include "platform/Describer.h"

namespace nebrix {

void ToggleBooster::Awake() {
    // A toggle assigned beforehand wins over one on the same object.
    if (!toggleBooster) toggleBooster = gameObject()->GetComponent<platform::Toggle>();
    if (!toggleBooster) return;
    platform::Ref<ToggleBooster> self(this);
    toggleBooster->onValueChanged.push_back([self](bool isOn) {
        if (self) self->ToggleValueChanged(isOn);
    });
}

void ToggleBooster::ToggleValueChanged(bool isOn) {
    if (!booster) return;
    auto* group = booster->GetComponent<platform::CanvasGroup>();
    // A panel without a group gets one on the first change.
    if (!group) group = booster->AddComponent<platform::CanvasGroup>();
    group->alpha = isOn ? 1.f : 0.f;
    group->interactable = isOn;
}

void ToggleBooster::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, booster);
    d.Value("isOn", toggleBooster ? toggleBooster->isOn() : false);
    // Goes through the toggle when there is one, so its state and the panel agree.
    d.Op("ToggleValueChanged", platform::Operation([this](const platform::CallArgs& a) {
             bool value = a.Bool(0);
             if (toggleBooster)
                 toggleBooster->SetIsOn(value);
             else
                 ToggleValueChanged(value);
             return nlohmann::json();
         }));
}

}  // namespace nebrix
