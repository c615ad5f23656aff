#pragma once

// One pre-game toggle of the level-select popup. Switching it on takes the item from the record
// at once and sets its flag; switching it off gives it back, so choosing costs nothing until a
// level consumes the flag. With none left the toggle falls back to off and the buy offer opens.

#include "boosters/ItemType.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

#include <string>

namespace nebrix {

class BoosterSelect : public platform::Component {
    NEBRIX_CLASS(BoosterSelect)
public:
    ItemType itemType = ItemType::See;
    platform::Ref<platform::Text> quantityTxt;
    platform::Ref<platform::Toggle> m_Toggle;
    int32_t quantityItem = 0;
    platform::Ref<platform::Image> bg;
    std::string bgActive, bgUnActive;  // sprite names
    bool canClick = true;

    void Awake() override;
    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void UpdateQuantity();
    void ToggleValueChanged(bool isOn);

private:
    bool IsPreGame() const;
    void ShowQuantity();
};

}  // namespace nebrix
