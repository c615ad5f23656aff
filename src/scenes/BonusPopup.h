#pragma once

// B0NUS: Home's popup of timed and video bonuses (free gold, play-time crystals, the video
// offers of config/bonus.json) and the two badges on Home's "TimedBonus" place.

#include "platform/GameObject.h"

namespace nebrix {

class Popup;
void BuildBonusPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
