#pragma once

// The house-ad network with its full-screen panel (kept for the whole run), and the notice a
// scene shows when no rewarded video can be shown.

#include "platform/GameObject.h"

namespace nebrix {

// Makes the network and its panel once; later calls find them and do nothing. Without the
// adAppKey setting it makes none.
void BuildHouseAdNetwork();
// NoAdsController with its notice panel, hidden; built last, so it opens over every popup.
void BuildNoAdsNotice(platform::GameObject* canvas);

}  // namespace nebrix
