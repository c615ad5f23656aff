/*
 * Ties each item to its place in the player's record, its offer and its change operation, so
 * buttons and toggles can work from an ItemType alone. CounterOf and FlagOf return pointers into
 * the given record, valid as long as that record lives. Counts are meant to be read through
 * CounterOf and changed through ChangeItem, which passes isSave on.
 */
#include "boosters/ItemType.h"

#include "player/PlayerData.h"

namespace nebrix {

int32_t* CounterOf(MPlayer& player, ItemType type) {
    switch (type) {
        case ItemType::See:
            return &player.itemSee;
        case ItemType::Double:
            return &player.itemDouble;
        case ItemType::ClearBom:
            return &player.itemClearBomb;
        case ItemType::ClearLock:
            return &player.itemClearLock;
        case ItemType::Lucky:
            return &player.itemLucky;
        case ItemType::ClearUpDown:
            return &player.itemClearUpDown;
    }
    return nullptr;
}

// The result is writable and null for the three clearing items, so callers rule those out before
// they dereference it.
bool* FlagOf(MPlayer& player, ItemType type) {
    switch (type) {
        case ItemType::See:
            return &player.isUseSee;
        case ItemType::Double:
            return &player.isUseDouble;
        case ItemType::Lucky:
            return &player.isUseLucky;
        default:
            return nullptr;
    }
}

Types::RewardType RewardTypeOf(ItemType type) {
    using R = Types::RewardType;
    switch (type) {
        case ItemType::See:
            return R::ItemSee;
        case ItemType::Double:
            return R::ItemDouble;
        case ItemType::ClearBom:
            return R::ItemClearBomb;
        // The names differ here: ClearLock is counted in itemClearLock but offered as ItemUnlock.
        case ItemType::ClearLock:
            return R::ItemUnlock;
        case ItemType::Lucky:
            return R::ItemLucky;
        case ItemType::ClearUpDown:
            return R::ItemClearUpDown;
    }
    // An undeclared value falls back to the See offer, where the two lookups above give null.
    return R::ItemSee;
}

// The quantity is signed: -1 takes one item and 1 gives it back. An undeclared value changes
// nothing.
void ChangeItem(PlayerData& data, ItemType type, int quantity, bool isSave) {
    switch (type) {
        case ItemType::See:
            data.ChangePlayerBoosterSee(quantity, isSave);
            break;
        case ItemType::Double:
            data.ChangePlayerBoosterDouble(quantity, isSave);
            break;
        case ItemType::ClearBom:
            data.ChangePlayerBoosterClearBomb(quantity, isSave);
            break;
        case ItemType::ClearLock:
            data.ChangePlayerBoosterClearLock(quantity, isSave);
            break;
        case ItemType::Lucky:
            data.ChangePlayerBoosterLucky(quantity, isSave);
            break;
        case ItemType::ClearUpDown:
            data.ChangePlayerBoosterClearUpDown(quantity, isSave);
            break;
    }
}

}  // namespace nebrix
