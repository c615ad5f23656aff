#pragma once

// The popup registry and the yes/no dialog belong to the screens, which sit above the table, the
// items, the rewards and the shop that open them. Those reach them through here; the scene
// registration wires the calls to the live `Popup` and `PopupConfirm` (scenes/LayerHooks.cpp).
// Until it has, every call does nothing and the tests answer false or empty.

#include "foundation/HookSlot.h"
#include "foundation/Types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace nebrix {

struct PopupHookCalls {
    std::function<bool()> hasRegistry;
    std::function<void(PopupName)> openPopup;
    std::function<void(PopupName)> closePopup;
    std::function<void(ShopTab)> openShop;
    std::function<void(Types::RewardType)> openPopupBuyItem;
    std::function<std::vector<PopupName>()> shownPopups;
    std::function<void(std::function<void()>, ConfirmType, std::string)> showPopupConfirm;
    std::function<bool()> confirmShown;
    std::function<void()> confirmNo;
};

class PopupHooks : public HookSlot<PopupHookCalls> {
public:
    // Whether the scene has a popup registry; the calls below make one when it has not.
    static bool HasRegistry() { return Slot().hasRegistry && Slot().hasRegistry(); }
    static void OpenPopup(PopupName name) { Call(Slot().openPopup, name); }
    static void ClosePopup(PopupName name) { Call(Slot().closePopup, name); }
    static void OpenShop(ShopTab tab) { Call(Slot().openShop, tab); }
    static void OpenPopupBuyItem(Types::RewardType type) { Call(Slot().openPopupBuyItem, type); }
    static std::vector<PopupName> ShownPopups() {
        return Slot().shownPopups ? Slot().shownPopups() : std::vector<PopupName>{};
    }

    // `question` says what is bought and for how much ("Buy 3 Rockets for 900 gold?").
    static void ShowPopupConfirm(std::function<void()> action, ConfirmType type,
                                 std::string question) {
        Call(Slot().showPopupConfirm, std::move(action), type, std::move(question));
    }
    // Whether the yes/no dialog is on screen; ConfirmNo answers it as the "no" button does.
    static bool ConfirmShown() { return Slot().confirmShown && Slot().confirmShown(); }
    static void ConfirmNo() { Call(Slot().confirmNo); }
};

}  // namespace nebrix
