#pragma once

// The settings popup: the player's level and stars, the app version, the music and sound
// switches, and inside a level the way back to Home. Social sign-in joins it with the social
// controller; until then the popup has no sign-in buttons.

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
    // The OK button: closes the popup.
    void ClickOk();

private:
    static void OnMusicChanged(bool on);
    static void OnSoundChanged(bool on);
};

}  // namespace nebrix
