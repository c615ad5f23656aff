/*
 * Grants a card back as soon as the component starts, before any button is pressed; the buttons
 * only put it to use or close the popup.
 */
#include "shop/RewardBackCard.h"

#include "foundation/PopupHooks.h"
#include "player/PlayerData.h"

#include "platform/Describer.h"

#include <algorithm>

namespace nebrix {

void RewardBackCard::Start() {
    if (!PlayerData::HasInstance()) return;
    MPlayer& p = PlayerData::Instance()->player;
    auto& owned = p.listBackCardUnlock;
    if (!owned) owned.emplace();
    // A back already owned is not added twice, and SetPlayerData is then not called.
    if (std::find(owned->begin(), owned->end(), backCardId) != owned->end()) return;
    owned->push_back(backCardId);
    PlayerData::Instance()->SetPlayerData();
}

void RewardBackCard::ClickBtnTryNow() {
    if (PlayerData::HasInstance()) {
        PlayerData::Instance()->player.activeBackCard = backCardId;
        PlayerData::Instance()->SetPlayerData();
    }
    Close();
    PopupHooks::OpenPopup(PopupName::SELECTLEVEL);
}

void RewardBackCard::Close() {
    // Without a popup set, the component hides its own object.
    platform::GameObject* target = popup ? popup.get() : gameObject();
    target->SetActive(false);
}

void RewardBackCard::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, backCardId);
    NEBRIX_OPS(d, ClickBtnTryNow, Close);
}

}  // namespace nebrix
