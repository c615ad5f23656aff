/*
 * Sells a pack of goods for gold through a confirm dialog. The balance is tested before the
 * question and again on "yes", and only then is the gold taken and the pack handed out.
 */
#include "shop/ItemProduct.h"

#include "foundation/PopupHooks.h"
#include "rewards/Reward.h"
#include "shop/PopupBuyItem.h"
#include "shop/ShopTrade.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

using shoptrade::Currency;

void ItemProduct::Start() {
    if (priceTxt) priceTxt->text = std::to_string(price);
    if (quantityTxt) quantityTxt->text = "x" + std::to_string(quantity);
}

void ItemProduct::ClickBuy() {
    if (!shoptrade::CanPay(Currency::Gold, price)) return;
    // The action keeps copies, not the component, so it charges and gives just what the question
    // named, even if the product has changed or gone by then.
    const int32_t cost = price, count = quantity;
    const Types::RewardType type = rewardType;
    PopupHooks::ShowPopupConfirm(
        [cost, count, type] {
            // The dialog keeps its action after "yes"; test again before taking anything.
            if (!shoptrade::CanPay(Currency::Gold, cost)) return;
            shoptrade::Pay(Currency::Gold, cost);
            if (PopupBuyItem::HasInstance()) PopupBuyItem::Instance()->CloseAllPopup();
            shoptrade::HandOut(type, count);
        },
        ConfirmType::BUY,
        "Buy " + RewardText(type, count) + " for " + std::to_string(cost) + " gold?");
}

void ItemProduct::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, quantity, price, rewardType, priceTxt, quantityTxt);
    NEBRIX_OPS(d, ClickBuy);
}

}  // namespace nebrix
