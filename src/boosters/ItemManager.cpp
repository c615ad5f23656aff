#include "boosters/ItemManager.h"

#include "platform/Describer.h"

namespace nebrix {

const std::string& ItemManager::IconFor(Types::RewardType rewardType) const {
    static const std::string kNone;
    using RT = Types::RewardType;
    switch (rewardType) {
        case RT::Gold:
            return goldSprite;
        case RT::Crystal:
            return crystalSprite;
        case RT::CardRocket:
            return cardRocketSprite;
        case RT::CardWild:
            return cardWildSprite;
        case RT::CardNebrix:
            return cardNebrixSprite;
        case RT::ItemClearBomb:
            return itemClearBombSprite;
        case RT::ItemClearUpDown:
            return itemClearUpDownSprite;
        case RT::ItemSee:
            return itemSeeSprite;
        case RT::ItemUnlock:
            return itemUnlockSprite;
        case RT::ItemLucky:
            return itemLuckySprite;
        case RT::SpinTicket:
            return spinTicketSprite;
        case RT::ItemDouble:
            return itemDoubleSprite;
    }
    return kNone;
}

void ItemManager::Describe(platform::Describer& d) {
    d.Value("goldSprite", goldSprite);
    d.Value("crystalSprite", crystalSprite);
    d.Value("cardRocketSprite", cardRocketSprite);
    d.Value("cardWildSprite", cardWildSprite);
    d.Value("cardNebrixSprite", cardNebrixSprite);
    d.Value("itemClearBombSprite", itemClearBombSprite);
    d.Value("itemUnlockSprite", itemUnlockSprite);
    d.Value("itemClearUpDownSprite", itemClearUpDownSprite);
    d.Value("itemSeeSprite", itemSeeSprite);
    d.Value("itemLuckySprite", itemLuckySprite);
    d.Value("spinTicketSprite", spinTicketSprite);
    d.Value("itemDoubleSprite", itemDoubleSprite);
}

}  // namespace nebrix
