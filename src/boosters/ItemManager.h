#pragma once

// The item and reward icons, by sprite name, that the reward popup's cells and the post-level
// pick show. Authored by the scene; no behaviour beyond the lookup by reward kind.

#include "boosters/RewardSprites.h"
#include "foundation/Singleton.h"
#include "foundation/Types.h"

#include <string>

namespace nebrix {

class ItemManager : public Singleton<ItemManager>, public RewardSprites {
    NEBRIX_CLASS(ItemManager)
public:
    // The icon of a reward kind (ItemUnlock is itemUnlockSprite); empty for an undeclared kind.
    const std::string& IconFor(Types::RewardType rewardType) const;

    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
