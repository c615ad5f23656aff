/*
 * Shows the welcome notice when a name change is announced while the component is enabled.
 */
#include "online/WelcomLogin.h"

#include "player/PlayerData.h"
#include "online/SocialViewListen.h"
#include "platform/Describer.h"

namespace nebrix {

using namespace socialview;

void WelcomLogin::OnEnable() {
    Listen(this, GameEvent::ChangePlayerName, "ShowWelcome", &WelcomLogin::ShowWelcome);
}

void WelcomLogin::OnDisable() {
    // The listener passed here has an empty function, so event, view and op name must repeat those
    // in OnEnable.
    Unlisten(this, GameEvent::ChangePlayerName, "ShowWelcome");
}

void WelcomLogin::ShowWelcome() {
    // Without a player record the notice still shows, with its text unchanged.
    if (welcomeTxt && PlayerData::HasInstance())
        welcomeTxt->text = "Welcome " + PlayerData::Instance()->player.playerName;
    SetShown(welcomePopup, true);
}

void WelcomLogin::ClickClose() {
    SetShown(welcomePopup, false);
}

void WelcomLogin::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, welcomePopup, welcomeTxt);
    NEBRIX_OPS(d, ShowWelcome, ClickClose);
}

}  // namespace nebrix
