/*
 * Sells a pack of goods for gold on a single click.
 */
#include "shop/ItemSeeProduct.h"

#include "shop/ShopTrade.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

using shoptrade::Currency;

void ItemSeeProduct::Start() {
    if (quantityTxt) quantityTxt->text = "x" + std::to_string(quantity);
    if (priceTxt) priceTxt->text = std::to_string(price);
}

void ItemSeeProduct::ClickBuy() {
    // Paying and handing out follow directly in the same call, so this one balance test covers
    // both; a failed test leaves gold and goods unchanged.
    if (!shoptrade::CanPay(Currency::Gold, price)) return;
    shoptrade::Pay(Currency::Gold, price);
    shoptrade::HandOut(rewardType, quantity);
}

void ItemSeeProduct::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, quantity, price, rewardType, quantityTxt, priceTxt);
    NEBRIX_OPS(d, ClickBuy);
}

}  // namespace nebrix
