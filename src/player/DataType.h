#pragma once

// The counter a display shows. Numbers begin at 0 and do not match RewardType.

#include "foundation/Types.h"

#include <cstdint>
#include <optional>

namespace nebrix {

struct MPlayer;

enum class DataType : int32_t {
    Gold = 0,
    Crystal = 1,
    Rocket = 2,
    Wild = 3,
    Nebrix = 4,
    BoosterSee = 5,
    BoosterDouble = 6,
    BoosterLucky = 7,
    BoosterClearBomb = 8,
    BoosterClearLock = 9,
    BoosterClearUpDown = 10,
    SpinTicket = 11,
};

// The event a display of `type` listens to; none for an undeclared value.
std::optional<GameEvent> EventOf(DataType type);
// The record field a display of `type` shows; nullptr for an undeclared value.
const int32_t* FieldOf(const MPlayer& player, DataType type);

}  // namespace nebrix
