#pragma once

// The settings popup: the player's level and stars, the app version, the music and sound
// switches, the social sign-in and sign-out, and inside a level the way back to Home.

#include "platform/Component.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace nebrix {

class PopupSetting : public platform::Component {
    NEBRIX_CLASS(PopupSetting)
public:
    platform::Ref<platform::GameObject> btnHome, btnOk;
    platform::Ref<platform::Text> playerLevel, playerStar, versionTxt;
    platform::Ref<platform::Toggle> musicToggle, soundToggle;

    void OnEnable() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void LoadHome();
    void ClickLoginSocial();
    void ClickLogoutSocial();
    // The OK button: closes the popup.
    void ClickOk();

private:
    static void OnMusicChanged(bool on);
    static void OnSoundChanged(bool on);
};

}  // namespace nebrix
