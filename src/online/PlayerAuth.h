#pragma once

// The sign-in and sign-out buttons: signed in shows the sign-out one, signed out the sign-in one.
// Refreshes on its start, on each showing and on ChangePlayerAuth while shown.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace nebrix {

class PlayerAuth : public platform::Component {
    NEBRIX_CLASS(PlayerAuth)
public:
    platform::Ref<platform::GameObject> buttonLogin, buttonLogout;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void Refresh();
    void ClickLoginSocial();
    void ClickLogoutSocial();
};

}  // namespace nebrix
