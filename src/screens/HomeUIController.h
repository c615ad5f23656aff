#pragma once

// The Home screen's controller: the arrival sequence (player info, home music, what opens on
// arrival, upload of the record) and the play control.

#include "foundation/Singleton.h"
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

    void Start() override;
    void Describe(platform::Describer& d) override;

    void SetPlayerInfor();
    void CheckOpenPopup();
    void LoadGame();

    void SetLevelText();
    void ShowLevelLoadNotice();
};

}  // namespace nebrix
