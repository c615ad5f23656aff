/*
 * Fills the settings panel and passes its switches on to the sound manager. OnEnable refreshes
 * what may differ between openings: the buttons, the player's figures and the version. Start
 * copies the sound state into the switches and only then attaches the handlers, which from there
 * on carry each flip to the manager. The managers looked up through HasInstance are optional, and
 * without one its step is left out.
 */
#include "screens/PopupSetting.h"

#include "board/GameController.h"
#include "foundation/SoundManager.h"
#include "online/SocialLoginController.h"
#include "player/PlayerData.h"
#include "screens/HomeUIController.h"
#include "screens/Popup.h"

#include "platform/Describer.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

#include <string>

namespace nebrix {

namespace {
// Leaves an object alone when it is already in the wanted state.
void SetShown(const platform::Ref<platform::GameObject>& obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}
}  // namespace

void PopupSetting::OnEnable() {
    // Home has its own way back and keeps the popup to the switches.
    bool inGame = !HomeUIController::HasInstance();
    SetShown(btnHome, inGame);
    SetShown(btnOk, inGame);
    if (PlayerData::HasInstance()) {
        const MPlayer& player = PlayerData::Instance()->player;
        if (playerLevel) playerLevel->text = "Level " + std::to_string(player.level);
        if (playerStar) playerStar->text = std::to_string(player.star);
    }
    if (versionTxt) versionTxt->text = "v" + platform::Device::AppVersion();
}

void PopupSetting::Start() {
    // The switches take the manager's state before any handler listens, so this is no change.
    if (SoundManager::HasInstance()) {
        const SoundManager* sound = SoundManager::Instance();
        // The quiet setter and the late attachment both keep this first copy from muting or
        // resuming anything.
        if (musicToggle) musicToggle->SetIsOnWithoutNotify(sound->music_on);
        if (soundToggle) soundToggle->SetIsOnWithoutNotify(sound->sound_on);
    }
    // The handlers are static and look the manager up at each call, so the switch holds no pointer
    // to this popup.
    if (musicToggle) musicToggle->onValueChanged.push_back(&PopupSetting::OnMusicChanged);
    if (soundToggle) soundToggle->onValueChanged.push_back(&PopupSetting::OnSoundChanged);
}

// Without a manager the switch still flips on screen, but nothing is muted or resumed.
void PopupSetting::OnMusicChanged(bool on) {
    if (!SoundManager::HasInstance()) return;
    if (on)
        SoundManager::Instance()->ResumeMusic();
    else
        SoundManager::Instance()->MuteMusic();
}

void PopupSetting::OnSoundChanged(bool on) {
    if (!SoundManager::HasInstance()) return;
    if (on)
        SoundManager::Instance()->ResumeSound();
    else
        SoundManager::Instance()->MuteSound();
}

// The win must be settled before the load is asked for, while the level's GameController is still
// there to do it.
void PopupSetting::LoadHome() {
    // Leaving a level whose win still counts its bonus keeps the win.
    if (GameController::HasInstance()) GameController::Instance()->SettleWin();
    platform::LoadScene("Home");
}

void PopupSetting::ClickLoginSocial() {
    SocialLoginController::Instance()->LoginWithSocial();
}

void PopupSetting::ClickLogoutSocial() {
    SocialLoginController::Instance()->LogOutSocial();
}

void PopupSetting::ClickOk() {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::ClickButton, 0.5f);
    // Closing goes through the registry by name, so the panel that goes is the one listed under
    // SETTING.
    if (Popup::HasInstance()) Popup::Instance()->ClosePopup(PopupName::SETTING);
}

void PopupSetting::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, btnHome, btnOk, playerLevel, playerStar, versionTxt);
    // A missing switch is reported as off.
    d.Value("musicToggle", musicToggle && musicToggle->isOn());
    d.Value("soundToggle", soundToggle && soundToggle->isOn());
    NEBRIX_OPS(d, LoadHome, ClickOk, ClickLoginSocial, ClickLogoutSocial);
    // A switch set from a script flips as a press would, so its handler runs.
    d.Op("musicToggle", platform::Operation([this](const platform::CallArgs& a) {
             if (musicToggle) musicToggle->SetIsOn(a.Bool(0));
             return nlohmann::json();
         }));
    d.Op("soundToggle", platform::Operation([this](const platform::CallArgs& a) {
             if (soundToggle) soundToggle->SetIsOn(a.Bool(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
