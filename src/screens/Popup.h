#pragma once

// The scene's popup registry. Opening a popup hides every other one first, except the two
// "not enough" notices, which open on top. A popup is open exactly when its panel is shown.
// While its object is shown the registry also answers GameEvent::OpenPopup and ClosePopup.

#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "foundation/Types.h"

#include <functional>
#include <map>
#include <vector>

namespace nebrix {

class PopupItem;

class Popup : public Singleton<Popup> {
    NEBRIX_CLASS(Popup)
public:
    std::vector<platform::Ref<PopupItem>> listPopups;
    std::map<PopupName, platform::Ref<PopupItem>> dicPopups;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void OpenPopup(PopupName popupName);
    void ClosePopup();
    void ClosePopup(PopupName popupName);
    void ClosePopupNotEnoughGold();
    void ClosePopupNotEnoughCrystal();
    void OpenShop(ShopTab shoptab);
    void OpenPopupBuyItem(Types::RewardType rewardType);

    // Escape: answers "no" to the yes/no dialog, else closes the popup that `blocker` (the
    // top-most full-screen panel) belongs to. False when the blocker is no popup's.
    static bool CloseTopPopup(platform::GameObject* blocker);

    // The names of the shown popups in registry order (the "popups" snapshot section).
    std::vector<PopupName> ShownPopups() const;

    // Popups a scene makes only when one of `names` is first asked for: most games never open
    // the shop, and a table is dealt many times. `build` makes the panels hidden and appends
    // them to listPopups; they take the place in the list they would have had if built now.
    void AddDeferred(std::vector<PopupName> names, std::function<void(Popup&)> build);
    // Whether `popupName` waits to be made on its first opening.
    bool Defers(PopupName popupName) const;

private:
    struct Deferred {
        std::vector<PopupName> names;
        std::function<void(Popup&)> build;
        size_t listAt = 0;
    };
    std::vector<Deferred>::const_iterator FindDeferred(PopupName popupName) const;
    // Builds the deferred popup that serves `popupName`, if one does; true when it did.
    bool BuildDeferred(PopupName popupName);
    void BuildDictionary();
    std::vector<Deferred> deferred_;
    void Listen(bool on);
    platform::GameObject* Panel(PopupName popupName);
    bool listening_ = false;
};

}  // namespace nebrix
