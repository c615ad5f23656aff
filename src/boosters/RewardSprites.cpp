/*
 * Looks up one of the object's own strings by reward kind and reports the whole set for its
 * owners. The lookup hands out a pointer to the field, not a copy, so it is valid only while this
 * object lives.
 */
#include "boosters/RewardSprites.h"

#include "platform/Describer.h"

namespace nebrix {

const std::string* RewardSprites::SpriteFor(Types::RewardType rewardType) const {
    using RT = Types::RewardType;
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // newly added kind.
    switch (rewardType) {
        case RT::Gold:
            return &goldSprite;
        case RT::Crystal:
            return &crystalSprite;
        case RT::CardRocket:
            return &cardRocketSprite;
        case RT::CardWild:
            return &cardWildSprite;
        case RT::CardNebrix:
            return &cardNebrixSprite;
        case RT::ItemClearBomb:
            return &itemClearBombSprite;
        case RT::ItemClearUpDown:
            return &itemClearUpDownSprite;
        case RT::ItemSee:
            return &itemSeeSprite;
        case RT::ItemUnlock:
            return &itemUnlockSprite;
        case RT::ItemLucky:
            return &itemLuckySprite;
        case RT::SpinTicket:
            return &spinTicketSprite;
        case RT::ItemDouble:
            return &itemDoubleSprite;
    }
    // Reached by a number cast to the enum that names no kind.
    return nullptr;
}

void RewardSprites::DescribeSprites(platform::Describer& d) const {
    NEBRIX_DESCRIBE(d, goldSprite, crystalSprite, cardRocketSprite, cardWildSprite,
                    cardNebrixSprite, itemClearBombSprite, itemUnlockSprite, itemClearUpDownSprite,
                    itemSeeSprite, itemLuckySprite, spinTicketSprite, itemDoubleSprite);
}

}  // namespace nebrix
