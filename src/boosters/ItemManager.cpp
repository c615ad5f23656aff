/*
 * Turns the null SpriteFor gives for an undeclared kind into a reference to a static empty string.
 */
#include "boosters/ItemManager.h"

#include "platform/Describer.h"

namespace nebrix {

const std::string& ItemManager::IconFor(Types::RewardType rewardType) const {
    static const std::string kNone;
    const std::string* sprite = SpriteFor(rewardType);
    return sprite ? *sprite : kNone;
}

void ItemManager::Describe(platform::Describer& d) {
    DescribeSprites(d);
}

}  // namespace nebrix
