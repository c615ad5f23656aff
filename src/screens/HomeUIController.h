#pragma once

// The Home screen's controller: the arrival sequence (player info, home music, what opens on
// arrival, upload of the record) and the play control.

#include "foundation/Singleton.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <string>

namespace nebrix {

class HomeUIController : public Singleton<HomeUIController> {
    NEBRIX_CLASS(HomeUIController)
public:
    std::string AvatarDefault;  // sprite name
    // The player's level ("Level 7"), refreshed on every arrival.
    platform::Ref<platform::Text> levelTxt;
    platform::Ref<platform::Text> levelLoadNoticeTxt;  // why the last level did not open
    platform::Ref<platform::Text> playerNameTxt;
    platform::Ref<platform::Image> avatarImg;  // AvatarDefault until a signed-in picture arrives

    void Start() override;
    void Describe(platform::Describer& d) override;

    void SetPlayerInfor();
    void CheckOpenPopup();
    void LoadGame();

    void SetLevelText();
    void ShowPlayer();
    void ShowLevelLoadNotice();
};

}  // namespace nebrix
