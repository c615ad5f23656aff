#pragma once

// The twelve reward icons, by sprite name, one per reward kind. The item icons (`ItemManager`)
// and the display-only reward list (`PopupRewardController`) each hold a set of their own, so
// both are authored and looked up through this one table.

#include "foundation/Types.h"

#include <string>

namespace nebrix {

namespace platform {
class Describer;
}

struct RewardSprites {
    std::string goldSprite;
    std::string crystalSprite;
    std::string cardRocketSprite;
    std::string cardWildSprite;
    std::string cardNebrixSprite;
    std::string itemClearBombSprite;
    std::string itemUnlockSprite;
    std::string itemClearUpDownSprite;
    std::string itemSeeSprite;
    std::string itemLuckySprite;
    std::string spinTicketSprite;
    std::string itemDoubleSprite;

    // The icon of a reward kind (ItemUnlock is itemUnlockSprite); null for an undeclared kind.
    const std::string* SpriteFor(Types::RewardType rewardType) const;
    // Reports every icon under its field name.
    void DescribeSprites(platform::Describer& d) const;
};

}  // namespace nebrix
