#pragma once

// The six items a player owns, with the record counter, the pre-game flag, the change operation
// and the offer each one maps to. The numbers are stored in authored scenes and automation
// scripts, so they never change.

#include "foundation/Types.h"

#include <cstdint>

namespace nebrix {

struct MPlayer;
class PlayerData;

using ItemType = Types::ItemType;

// The record counter of the item; nullptr for an undeclared value.
int32_t* CounterOf(MPlayer& player, ItemType type);
// The pre-game flag of See, Double and Lucky; nullptr for the in-game kinds.
bool* FlagOf(MPlayer& player, ItemType type);
// The offer the buy-item popup shows when the player has none.
Types::RewardType RewardTypeOf(ItemType type);
// Adds `quantity` to the item's counter through its PlayerData change operation.
void ChangeItem(PlayerData& data, ItemType type, int quantity, bool isSave);

}  // namespace nebrix
