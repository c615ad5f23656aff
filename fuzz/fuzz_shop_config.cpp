// Feeds arbitrary text to the shop's product parser and to the stored reward list reader: neither
// may crash, and every offer the parser keeps must be one the shop can sell.
#include "rewards/Reward.h"
#include "shop/ShopConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(const nebrix::ShopOffer& o) {
    const int32_t type = int32_t(o.rewardType);
    if (type < 1 || type > 12) std::abort();
    if (o.quantity < 1 || o.quantity > nebrix::ShopConfig::kMaxQuantity) std::abort();
    if (o.price < 1 || o.price > nebrix::ShopConfig::kMaxPrice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nebrix::ShopConfig config = nebrix::ParseShopConfig(text);
    for (const auto* page :
         {&config.crystal, &config.wild, &config.rocket, &config.nebrix, &config.buyItem}) {
        if (page->size() > nebrix::ShopConfig::kMaxOffersPerPage) std::abort();
        for (const auto& o : *page) Check(o);
    }
    for (const auto& o : config.crystal)
        if (o.rewardType != nebrix::Types::RewardType::Gold || !o.confirm) std::abort();
    for (const auto& category : config.sale)
        for (const auto& o : category.products) Check(o);

    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_discarded())
        if (auto list = nebrix::RewardsFromJson(json)) {
            // What was read writes back to the same list.
            if (nebrix::RewardsFromJson(nebrix::RewardsToJson(*list)) != list) std::abort();
        }
    return 0;
}
