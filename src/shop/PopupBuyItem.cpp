/*
 * Filters a fixed list of offers down to one reward kind by activating their objects, and closes
 * the popup through the popup registry.
 */
#include "shop/PopupBuyItem.h"

#include "foundation/PopupHooks.h"
#include "shop/ItemProduct.h"

#include "platform/Debug.h"
#include "platform/Describer.h"

namespace nebrix {

void PopupBuyItem::ShowPopupBuyItem(Types::RewardType rewardType) {
    int shown = 0;
    for (const auto& product : listItemProduct) {
        if (!product) continue;
        // Each offer is hidden first, so those left from an earlier call with another kind
        // disappear; several offers of one kind can show together.
        product->gameObject()->SetActive(false);
        if (product->rewardType == rewardType) {
            product->gameObject()->SetActive(true);
            ++shown;
        }
    }
    if (shown == 0)
        platform::Debug::LogWarning("PopupBuyItem: no offer for reward type " +
                                    std::to_string(int32_t(rewardType)));
}

void PopupBuyItem::CloseAllPopup() {
    if (PopupHooks::HasRegistry()) PopupHooks::ClosePopup(PopupName::BUYITEM);
}

void PopupBuyItem::Describe(platform::Describer& d) {
    // Registered by hand because the operation has to read its reward kind from the first call
    // argument.
    d.Op("ShowPopupBuyItem", platform::Operation([this](const platform::CallArgs& a) {
             ShowPopupBuyItem(a.Enum<Types::RewardType>(0));
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, CloseAllPopup);
}

}  // namespace nebrix
