#pragma once

// The rating popup (also the level-12 milestone) and Home's rate and feedback buttons.

#include "platform/GameObject.h"

namespace nebrix {

platform::GameObject* BuildRatePopup(platform::GameObject* popupLayer);
// Puts "RATE" and "FEEDBACK" where the settings popup keeps Home and OK inside a level.
void AddRateAndFeedbackButtons(platform::GameObject* settingsPanel,
                               platform::GameObject* ratePopup);

}  // namespace nebrix
