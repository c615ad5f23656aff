#pragma once

// The pick panel shown after every fifth level won.

#include "platform/GameObject.h"

namespace nebrix {

// The panel object (RewardBonusController with its cards, slots, texts and buttons), hidden;
// GameUIController.rewardBonusController points at it.
platform::GameObject* BuildRewardPick(platform::GameObject* hud);

}  // namespace nebrix
