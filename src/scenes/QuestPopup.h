#pragma once

// QUEST: the daily quest popup of "Home" with its rows, countdown and refresh-for-a-video button,
// plus the controller that owns them. `badgeParent` is the Home button the badge sits on.

#include "platform/GameObject.h"

namespace nebrix {

class Popup;
void BuildQuestPopup(platform::GameObject* popupLayer, Popup* registry,
                     platform::GameObject* badgeParent);

}  // namespace nebrix
