#pragma once

// The shop and the popups that sell and hand out goods, shared by "Home" and "Game".

#include "platform/GameObject.h"

namespace nebrix {

class Popup;

// SHOP (TabController, ShopTripeakController and the products of assets/config/shop.json) and
// BUYITEM (PopupBuyItem), both hidden, under the popup layer; appended to the registry's list.
void BuildShopPopups(platform::GameObject* popupLayer, Popup* registry);
// The same, made when SHOP or BUYITEM is first opened, in the place among the layer's popups
// that BuildShopPopups would have given them now.
void DeferShopPopups(platform::GameObject* popupLayer, Popup* registry);

// ItemManager (the reward icons) and RewardController with its popup, hidden; not a registry
// popup, so it is built above everything else.
void BuildRewardPopup(platform::GameObject* canvas);

}  // namespace nebrix
