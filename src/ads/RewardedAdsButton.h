#pragma once

// A button for a second ad service's rewarded placement. Nothing starts that service, so the
// button keeps the state it was authored with; it becomes clickable only if told its placement
// is ready.

#include "platform/Button.h"
#include "platform/Component.h"

#include <string>

namespace nebrix {

class RewardedAdsButton : public platform::Component {
    NEBRIX_CLASS(RewardedAdsButton)
public:
    std::string gameId;  // a setting: the second service's game identifier, 7 digits
    std::string myPlacementId = "rewardedVideo";

    void Start() override;
    void Describe(platform::Describer& d) override;

    void OnPlacementReady(const std::string& placementId);

private:
    platform::Ref<platform::Button> myButton;
};

}  // namespace nebrix
