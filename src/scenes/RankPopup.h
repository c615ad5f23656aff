#pragma once

// RANK: the ranking popup of "Home", three star boards (all time, this month, today) behind
// tabs; appended to the registry's list. Build it before the notices.

#include "platform/GameObject.h"

namespace nebrix {

class Popup;

void BuildRankPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
