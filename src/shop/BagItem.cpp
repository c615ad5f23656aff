/*
 * Writes the held amount of one kind of good into a text, looked up in the player's data shortly
 * after the line is enabled. The number is not kept up to date by itself: Check has to run again
 * after a change.
 */
#include "shop/BagItem.h"

#include "foundation/Extension.h"
#include "player/PlayerData.h"

#include "platform/Describer.h"

namespace nebrix {

void BagItem::OnEnable() {
    Extension::StartDelayAction(
        this, [this] { Check(); }, 0.1f);
}

int BagItem::Count(Types::RewardType type) {
    if (!PlayerData::HasInstance()) return 0;
    const MPlayer& p = PlayerData::Instance()->player;
    using R = Types::RewardType;
    switch (type) {
        case R::CardRocket:
            return p.itemRocket;
        case R::CardWild:
            return p.itemWild;
        case R::CardNebrix:
            return p.itemNebrix;
        case R::ItemClearBomb:
            return p.itemClearBomb;
        case R::ItemClearUpDown:
            return p.itemClearUpDown;
        case R::ItemSee:
            return p.itemSee;
        // The reward kind and the player's field have different names here; both belong to the
        // same count.
        case R::ItemUnlock:
            return p.itemClearLock;
        case R::ItemLucky:
            return p.itemLucky;
        case R::SpinTicket:
            return p.spinTicket;
        case R::ItemDouble:
            return p.itemDouble;
        // Kinds without a case give 0, the same as when there is no player data.
        default:
            return 0;
    }
}

void BagItem::Check() {
    if (quantityTxt) quantityTxt->text = std::to_string(Count(rewardType));
}

void BagItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, rewardType, quantityTxt);
    NEBRIX_OPS(d, Check);
}

}  // namespace nebrix
