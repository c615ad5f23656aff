#pragma once

// The authored products of the shop (assets/config/shop.json). Parsing keeps every valid offer
// and names each one it drops, so a bad entry costs one offer and never the whole shop.
//
// {"crystal": [{"quantity": 1000, "price": 10}, ...],          gold bought with crystals
//  "sale":    [{"title": "PRE-GAME", "products": [OFFER, ...]}, ...],  the categories
//  "wild": [OFFER, ...], "rocket": [...], "nebrix": [...],     inventory cards for gold
//  "buyItem": [OFFER, ...]}                                    the buy-item popup
// OFFER is {"rewardType": 1..12, "quantity": Q, "price": P} and may carry "confirm": false,
// an offer that sells at once.

#include "foundation/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

struct ShopOffer {
    Types::RewardType rewardType = Types::RewardType::Gold;
    int32_t quantity = 0;
    int32_t price = 0;
    bool confirm = true;  // false: sold without the yes/no step

    bool operator==(const ShopOffer&) const = default;
};

struct ShopCategory {
    std::string title;
    std::vector<ShopOffer> products;
};

struct ShopConfig {
    // Gold offers: rewardType Gold, price in crystals.
    std::vector<ShopOffer> crystal;
    std::vector<ShopCategory> sale;
    std::vector<ShopOffer> wild, rocket, nebrix;
    std::vector<ShopOffer> buyItem;
    // One line per dropped entry or missing section; empty for a clean file.
    std::vector<std::string> problems;

    // Upper bounds that keep a typo from handing out or charging absurd amounts.
    static constexpr int32_t kMaxQuantity = 1'000'000;
    static constexpr int32_t kMaxPrice = 10'000'000;
    static constexpr size_t kMaxOffersPerPage = 24;
};

// Pure: never throws, whatever the text.
ShopConfig ParseShopConfig(std::string_view text);

// Reads "config/shop" through Resources and logs each problem as an error.
ShopConfig LoadShopConfig();

}  // namespace nebrix
