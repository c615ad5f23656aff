#pragma once

// The welcome notice on Home: when the social name arrives while it is shown, "Welcome " and the
// record's name, and the notice shows. Showing it does not refresh it.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace nebrix {

class WelcomLogin : public platform::Component {
    NEBRIX_CLASS(WelcomLogin)
public:
    platform::Ref<platform::GameObject> welcomePopup;
    platform::Ref<platform::Text> welcomeTxt;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void ShowWelcome();
    // The notice's close control.
    void ClickClose();
};

}  // namespace nebrix
