#pragma once

// The item buttons and icons belong to the boosters, which sit above the table that shows them.
// The table reaches them through here; the scene registration wires the calls to the live
// `ExtendBoosterController` and the item components (scenes/LayerHooks.cpp). Until it has, every
// call does nothing.

#include "foundation/HookSlot.h"

#include "platform/GameObject.h"

#include <functional>

namespace nebrix {

struct BoosterHookCalls {
    std::function<bool()> hasExtendBooster;
    std::function<void()> showIconBoosterDouble;
    std::function<void()> showIconBoosterLucky;
    std::function<void()> showBoosterUnlock;
    std::function<void()> showClearBomb;
    std::function<void()> showBoosterClearUpDown;
    // Refresh the count shown by the item button or inventory card on that object, if any.
    std::function<void(platform::GameObject&)> updateBoosterItem;
    std::function<void(platform::GameObject&)> updateBoosterCard;
};

class BoosterHooks : public HookSlot<BoosterHookCalls> {
public:
    // Whether the scene has the item buttons; the calls below make the controller when it has not.
    static bool HasExtendBooster() { return Slot().hasExtendBooster && Slot().hasExtendBooster(); }
    static void ShowIconBoosterDouble() { Call(Slot().showIconBoosterDouble); }
    static void ShowIconBoosterLucky() { Call(Slot().showIconBoosterLucky); }
    static void ShowBoosterUnlock() { Call(Slot().showBoosterUnlock); }
    static void ShowClearBomb() { Call(Slot().showClearBomb); }
    static void ShowBoosterClearUpDown() { Call(Slot().showBoosterClearUpDown); }
    static void UpdateBoosterItem(platform::GameObject& obj) {
        Call(Slot().updateBoosterItem, obj);
    }
    static void UpdateBoosterCard(platform::GameObject& obj) {
        Call(Slot().updateBoosterCard, obj);
    }
};

}  // namespace nebrix
