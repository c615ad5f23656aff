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
    if (!shoptrade::CanPay(Currency::Gold, price)) return;
    shoptrade::Pay(Currency::Gold, price);
    shoptrade::HandOut(rewardType, quantity);
}

void ItemSeeProduct::Describe(platform::Describer& d) {
    d.Value("quantity", quantity);
    d.Value("price", price);
    d.Value("rewardType", int32_t(rewardType));
    d.Label("quantityTxt", quantityTxt);
    d.Label("priceTxt", priceTxt);
    d.Op("ClickBuy", [this] { ClickBuy(); });
}

}  // namespace nebrix
