#pragma once

// Popups that teach the game and show the player's history: statistics (Home) and the rules
// (Home and the table's settings).

#include "platform/GameObject.h"

namespace nebrix {

class Popup;

// STATISTICS, appended to the registry's list.
void BuildStatisticsPopup(platform::GameObject* popupLayer, Popup* registry);

// HELP, appended to the registry's list.
void BuildHelpPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
