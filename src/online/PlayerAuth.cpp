/*
 * Keeps one of two buttons visible according to the social login state, and hands their clicks to
 * SocialLoginController. OnDisable must name the same event and key as OnEnable to undo its
 * listening.
 */
#include "online/PlayerAuth.h"

#include "online/SocialLoginController.h"
#include "online/SocialViewListen.h"
#include "platform/Describer.h"

namespace nebrix {

using namespace socialview;

void PlayerAuth::OnEnable() {
    Listen(this, GameEvent::ChangePlayerAuth, kRefresh, &PlayerAuth::Refresh);
    // Catches up with a login or logout that happened while this was disabled and not listening.
    Refresh();
}

void PlayerAuth::OnDisable() {
    Unlisten(this, GameEvent::ChangePlayerAuth, kRefresh);
}

void PlayerAuth::Start() {
    Refresh();
}

void PlayerAuth::Refresh() {
    // Without the controller both buttons keep their present look.
    if (!SocialLoginController::HasInstance()) return;
    bool in = SocialLoginController::IsLoggedIn();
    SetShown(buttonLogout, in);
    SetShown(buttonLogin, !in);
}

void PlayerAuth::ClickLoginSocial() {
    SocialLoginController::Instance()->LoginWithSocial();
}

void PlayerAuth::ClickLogoutSocial() {
    SocialLoginController::Instance()->LogOutSocial();
}

void PlayerAuth::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, buttonLogin, buttonLogout);
    NEBRIX_OPS(d, ClickLoginSocial, ClickLogoutSocial, Refresh);
}

}  // namespace nebrix
