/*
 * Binds the button on its own game object at Start and makes it clickable when its placement is
 * reported ready.
 */
#include "ads/RewardedAdsButton.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"

namespace nebrix {

void RewardedAdsButton::Start() {
    // An identifier already set on the component wins over the setting.
    if (gameId.empty()) gameId = platform::Settings::GetString("rewardedAdsGameId");
    myButton = gameObject()->GetComponent<platform::Button>();
    if (myButton) myButton->AddListener([] {});
}

void RewardedAdsButton::OnPlacementReady(const std::string& placementId) {
    // Other placements are ignored. A report that arrives before Start has found the button is
    // dropped and not remembered.
    if (placementId == myPlacementId && myButton) myButton->interactable = true;
}

void RewardedAdsButton::Describe(platform::Describer& d) {
    d.Value("gameId", gameId);
    d.Value("myPlacementId", myPlacementId);
    d.Op("OnPlacementReady", platform::Operation([this](const platform::CallArgs& a) {
             OnPlacementReady(a.String(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
