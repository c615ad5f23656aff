#include "screens/HomeUIController.h"

#include "foundation/SoundManager.h"
#include "online/BackendManager.h"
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
    // SEAM (social sign-in): once SocialLoginController exists:
    //   if (!SocialLoginController::HasInstance()) return;
    //   Debug::Log("Co fb instant");
    //   if the login service has no signed-in user, return;
    //   if (!isGetName) GetSocialName();  if (!isGetAvatar) GetSocialAvatar();
    // Until then there is no signed-in player to show, which is the no-service path.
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
    if (avatarImg && avatarImg->sprite.empty()) avatarImg->sprite = AvatarDefault;
}

void HomeUIController::ShowLevelLoadNotice() {
    if (!levelLoadNoticeTxt || !GameManager::HasInstance()) return;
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
