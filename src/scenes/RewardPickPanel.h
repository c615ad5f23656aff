#pragma once

// The pick panel shown after every fifth level won.

#include "platform/GameObject.h"

namespace nebrix {

class GameUIController;

// The panel object (RewardBonusController with its cards, slots, texts and buttons), hidden;
// ui->rewardBonusController points at it. Most levels never show it: it is filled on its first
// opening (ui->makeRewardBonus).
void BuildRewardPick(platform::GameObject* hud, GameUIController* ui);

}  // namespace nebrix
