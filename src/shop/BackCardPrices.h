#pragma once

// The prices of the card backs (assets/config/cardbacks.json), in the order of the table's backs:
//   {"backs": [{"currencyType": 1, "price": 2000}, ...]}   1 gold, 2 crystals
// A bad entry leaves that back not for sale (its currency 0, which buys nothing) and is logged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

struct BackCardPrice {
    int32_t currencyType = 0;  // Types::CurrencyTpe; 0: not for sale
    int32_t price = 0;
};

struct BackCardPrices {
    std::vector<BackCardPrice> backs;
    std::vector<std::string> problems;
    static constexpr int32_t kMaxPrice = 10'000'000;
};

BackCardPrices ParseBackCardPrices(std::string_view text, size_t count);
BackCardPrices LoadBackCardPrices(size_t count);

}  // namespace nebrix
