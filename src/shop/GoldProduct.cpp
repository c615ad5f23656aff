#include "shop/GoldProduct.h"

#include "foundation/PopupHooks.h"
#include "rewards/Reward.h"
#include "shop/ShopTrade.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

using shoptrade::Currency;

void GoldProduct::Start() {
    if (quantityTxt) quantityTxt->text = std::to_string(quantity);
    if (priceTxt) priceTxt->text = std::to_string(price);
}

void GoldProduct::ClickBuy() {
    if (!shoptrade::CanPay(Currency::Crystal, price)) return;
    const int32_t cost = price, gold = quantity;
    PopupHooks::ShowPopupConfirm(
        [cost, gold] {
            // The dialog keeps its action after "yes"; test again so a replay cannot give gold
            // for crystals the player no longer has.
            if (!shoptrade::CanPay(Currency::Crystal, cost)) return;
            shoptrade::Pay(Currency::Crystal, cost);
            shoptrade::HandOut(Types::RewardType::Gold, gold);
        },
        ConfirmType::BUY,
        "Buy " + RewardText(Types::RewardType::Gold, gold) + " for " +
            RewardText(Types::RewardType::Crystal, cost) + "?");
}

void GoldProduct::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, quantity, price);
    d.Value("rewardType", int32_t(Types::RewardType::Gold));
    NEBRIX_DESCRIBE(d, quantityTxt, priceTxt);
    NEBRIX_OPS(d, ClickBuy);
}

}  // namespace nebrix
