#pragma once

// The bag popup of Home: the item page and the card-back page.

#include "platform/GameObject.h"

namespace nebrix {

class Popup;

void BuildBagPopup(platform::GameObject* popupLayer, Popup* registry);

}  // namespace nebrix
