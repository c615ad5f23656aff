/*
 * Fills the Home screen once on arrival and then hands over to the features that react to it.
 * Start writes the local texts first, then asks for the social name and picture, starts the music,
 * lets the level reward open its popup and sends the player's record. Each text is skipped when
 * its reference or the manager behind it is absent.
 */
#include "screens/HomeUIController.h"

#include "foundation/SoundManager.h"
#include "online/BackendManager.h"
#include "online/SocialLoginController.h"
#include "platform/Debug.h"
#include "player/GameManager.h"
#include "platform/Describer.h"
#include "platform/SceneManager.h"
#include "player/PlayerData.h"
#include "rewards/LevelReward.h"

namespace nebrix {

void HomeUIController::Start() {
    SetLevelText();
    ShowPlayer();
    ShowLevelLoadNotice();
    SetPlayerInfor();
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayMusicHome(0.5f);
    CheckOpenPopup();
    if (BackendManager::HasInstance()) BackendManager::Instance()->SendPlayerData();
}

void HomeUIController::SetPlayerInfor() {
    if (!SocialLoginController::HasInstance()) return;
    platform::Debug::Log("Co fb instant");
    if (!SocialLoginController::IsLoggedIn()) return;
    SocialLoginController* social = SocialLoginController::Instance();
    // Each flag guards its own request, so a name already fetched is not asked for again while the
    // picture still can be.
    if (!social->isGetName) social->GetSocialName();
    if (!social->isGetAvatar) social->GetSocialAvatar();
}

void HomeUIController::CheckOpenPopup() {
    LevelReward::Instance()->OpenPopup();
}

void HomeUIController::LoadGame() {
    platform::LoadScene("Game");
}

void HomeUIController::SetLevelText() {
    if (!levelTxt || !PlayerData::HasInstance()) return;
    levelTxt->text = "Level " + std::to_string(PlayerData::Instance()->player.level);
}

void HomeUIController::ShowPlayer() {
    if (playerNameTxt && PlayerData::HasInstance())
        playerNameTxt->text = PlayerData::Instance()->player.playerName;
    // The default goes in only where no sprite is set, so a picture already in place is kept.
    if (avatarImg && avatarImg->sprite.empty()) avatarImg->sprite = AvatarDefault;
}

void HomeUIController::ShowLevelLoadNotice() {
    if (!levelLoadNoticeTxt || !GameManager::HasInstance()) return;
    // Held by reference, so the clear below empties the manager's own string and the notice
    // appears for one arrival only.
    std::string& error = GameManager::Instance()->levelLoadError;
    if (error.empty()) return;
    levelLoadNoticeTxt->text = "Level " + std::to_string(PlayerData::Instance()->player.level) +
                               " could not be loaded. Please try again later.";
    levelLoadNoticeTxt->gameObject()->SetActive(true);
    error.clear();
}

void HomeUIController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, AvatarDefault, levelTxt, levelLoadNoticeTxt, playerNameTxt);
    d.Value("avatar", avatarImg ? avatarImg->sprite : std::string());
    NEBRIX_OPS(d, LoadGame, CheckOpenPopup, SetPlayerInfor);
}

}  // namespace nebrix
