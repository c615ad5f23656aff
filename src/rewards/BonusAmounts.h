#pragma once

// The authored amounts of the timed and video bonuses, from config/bonus.json.

#include "foundation/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

struct BonusAmounts {
    struct AdOffer {
        Types::RewardType rewardType = Types::RewardType::Gold;
        int32_t numOfReward = 2000;
    };

    int32_t numOfGold = 2000;
    int32_t numCrystal = 10;
    std::vector<AdOffer> adOffers{{Types::RewardType::Gold, 2000},
                                  {Types::RewardType::Crystal, 10}};

    static constexpr size_t kMaxAdOffers = 4;

    // A bad amount keeps its default; a bad video offer is left out (a kind other than gold or
    // crystals has no stored key). Each problem is described in `problems`.
    static BonusAmounts Parse(std::string_view text, std::vector<std::string>* problems);
    // The file, or the defaults when it is missing; problems are logged.
    static BonusAmounts Load();
};

}  // namespace nebrix
