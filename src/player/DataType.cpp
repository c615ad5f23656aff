/*
 * Maps each kind of counter to two things a display needs: the event that announces a change, and
 * the player field holding the number. The two switches cover the same values, so a new DataType
 * needs a case in both, or its display has an event without a number or the reverse.
 */
#include "player/DataType.h"

#include "player/MPlayer.h"

namespace nebrix {

std::optional<GameEvent> EventOf(DataType type) {
    switch (type) {
        case DataType::Gold:
            return GameEvent::ChangePlayerGold;
        case DataType::Crystal:
            return GameEvent::ChangePlayerCrystal;
        case DataType::Rocket:
            return GameEvent::ChangePlayerRocket;
        case DataType::Wild:
            return GameEvent::ChangePlayerWild;
        case DataType::Nebrix:
            return GameEvent::ChangePlayerNebrix;
        case DataType::BoosterSee:
            return GameEvent::ChangePlayerSee;
        case DataType::BoosterDouble:
            return GameEvent::ChangePlayerDouble;
        case DataType::BoosterLucky:
            return GameEvent::ChangePlayerLucky;
        case DataType::BoosterClearBomb:
            return GameEvent::ChangePlayerClearBom;
        case DataType::BoosterClearLock:
            return GameEvent::ChangePlayerClearLock;
        case DataType::BoosterClearUpDown:
            return GameEvent::ChangePlayerClearUpDown;
        case DataType::SpinTicket:
            return GameEvent::ChangePlayerSpinTicket;
    }
    // Reached by a number cast to DataType that has no enumerator, such as 12. Without a default
    // case, compilers can warn when a declared value is left out above.
    return std::nullopt;
}

// The pointer leads into p itself, so it shows later changes to the record and must not be used
// after p is gone.
const int32_t* FieldOf(const MPlayer& p, DataType type) {
    switch (type) {
        case DataType::Gold:
            return &p.gold;
        case DataType::Crystal:
            return &p.crystal;
        case DataType::Rocket:
            return &p.itemRocket;
        case DataType::Wild:
            return &p.itemWild;
        case DataType::Nebrix:
            return &p.itemNebrix;
        case DataType::BoosterSee:
            return &p.itemSee;
        case DataType::BoosterDouble:
            return &p.itemDouble;
        case DataType::BoosterLucky:
            return &p.itemLucky;
        case DataType::BoosterClearBomb:
            return &p.itemClearBomb;
        case DataType::BoosterClearLock:
            return &p.itemClearLock;
        case DataType::BoosterClearUpDown:
            return &p.itemClearUpDown;
        case DataType::SpinTicket:
            return &p.spinTicket;
    }
    // Callers must test for this before reading through the pointer.
    return nullptr;
}

}  // namespace nebrix
