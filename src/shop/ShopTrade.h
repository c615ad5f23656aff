#pragma once

// The steps every shop trade shares: the balance test that opens the matching notice, and
// handing the goods to the reward popup, which credits them.

#include "foundation/Types.h"
#include "rewards/Reward.h"

#include <cstdint>

namespace nebrix::shoptrade {

enum class Currency { Gold, Crystal };

// True when the player holds at least `price`; otherwise opens the not-enough notice on top of
// whatever is shown and returns false.
bool CanPay(Currency currency, int32_t price);

// Takes the price, saving.
void Pay(Currency currency, int32_t price);

// Shows and credits one entry through the reward popup. Without a reward popup in the scene the
// goods are credited directly, so a paid trade never loses them.
void HandOut(Types::RewardType rewardType, int32_t quantity);

}  // namespace nebrix::shoptrade
