#pragma once

// The milestone popups of Home and the LevelReward that opens them on arrival.

#include "platform/GameObject.h"

namespace nebrix {

// `ratePopup` is the rating popup, which stands for the level-12 milestone (may be null).
void BuildMilestonePopups(platform::GameObject* popupLayer, platform::GameObject* ratePopup);

}  // namespace nebrix
