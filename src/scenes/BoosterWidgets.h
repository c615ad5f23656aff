#pragma once

// The scene objects of the items and inventory cards.

#include "platform/GameObject.h"

namespace nebrix {

// Under the Game HUD: ExtendBoosterController with the four in-game item buttons (BoosterItem,
// hidden until the dealt level holds their kind, See shown), the three inventory-card buttons
// (BoosterCard) and the icons of the pre-game items in use.
void BuildInGameBoosters(platform::GameObject* hud);

// Home's level-select popup under the popup layer: "Level N" (SelectGameplay), the three
// pre-game toggles (BoosterSelect See, Double, Lucky) with their counts, and Play
// (HomeUIController.LoadGame). Returns the panel, which carries PopupItem SELECTLEVEL, hidden.
platform::GameObject* BuildSelectLevelPopup(platform::GameObject* popupLayer);

}  // namespace nebrix
