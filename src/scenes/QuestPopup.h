#pragma once

// QUEST: the daily quest popup of "Home" with its rows, countdown and refresh-for-a-video button,
// plus the controller that owns them; it fills Home's "Quest" place when the frame has one.

#include "platform/GameObject.h"

namespace nebrix {

class Popup;
void BuildQuestPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
