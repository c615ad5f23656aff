#include "scenes/ShopPopups.h"

namespace nebrix {

void BuildShopPopups(platform::GameObject* popupLayer, Popup* registry) {
    (void)popupLayer;
    (void)registry;
}

void BuildRewardPopup(platform::GameObject* canvas) {
    (void)canvas;
}

}  // namespace nebrix
