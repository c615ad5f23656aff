#pragma once

// One in-level item button beside the table: See, ClearBom, ClearLock or ClearUpDown. A press
// takes one item and runs its table effect; with none left it opens the buy offer. The See
// button also plays the pre-game See two seconds into the level, after which it is spent.

#include "boosters/ItemType.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace nebrix {

class BoosterItem : public platform::Component {
    NEBRIX_CLASS(BoosterItem)
public:
    ItemType itemType = ItemType::See;
    platform::Ref<platform::Text> quantityTxt;
    int32_t quantityItem = 0;
    bool canClick = true;
    bool isUse = false;

    void Awake() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void UpdateQuantity();
    void ClickButtonBooster();

private:
    platform::Routine IEUseSee();
};

}  // namespace nebrix
