#include "boosters/BoosterSelect.h"

#include "player/PlayerData.h"
#include "foundation/PopupHooks.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <string>

namespace nebrix {

void BoosterSelect::Awake() {
    m_Toggle = gameObject()->GetComponent<platform::Toggle>();
    if (!m_Toggle) return;
    platform::Ref<BoosterSelect> self(this);
    m_Toggle->onValueChanged.push_back([self](bool isOn) {
        if (self) self->ToggleValueChanged(isOn);
    });
}

void BoosterSelect::OnEnable() {
    UpdateQuantity();
}

bool BoosterSelect::IsPreGame() const {
    return itemType == ItemType::See || itemType == ItemType::Double || itemType == ItemType::Lucky;
}

void BoosterSelect::ShowQuantity() {
    if (quantityTxt) quantityTxt->text = std::to_string(quantityItem);
}

void BoosterSelect::UpdateQuantity() {
    MPlayer& player = PlayerData::Instance()->player;
    const int32_t* counter = CounterOf(player, itemType);
    if (!IsPreGame()) {
        if (counter) quantityItem = *counter;
        return;
    }
    // A choice made earlier and not yet played comes back switched on; the count it shows is
    // whatever the text last held.
    if (*FlagOf(player, itemType)) {
        if (m_Toggle) m_Toggle->SetIsOn(true);
        return;
    }
    quantityItem = *counter;
    ShowQuantity();
    if (m_Toggle) m_Toggle->SetIsOn(false);
}

void BoosterSelect::ToggleValueChanged(bool isOn) {
    auto* data = PlayerData::Instance();
    MPlayer& player = data->player;
    if (IsPreGame()) {
        bool& flag = *FlagOf(player, itemType);
        if (isOn) {
            if (!flag) {
                if (*CounterOf(player, itemType) <= 0) {
                    // Switching off runs this again with the toggle off, which shows the count.
                    if (m_Toggle) m_Toggle->SetIsOn(false);
                    PopupHooks::OpenPopupBuyItem(RewardTypeOf(itemType));
                } else {
                    // The flag goes first so the save the change makes carries it.
                    flag = true;
                    ChangeItem(*data, itemType, -1, true);
                }
            }
        } else {
            if (flag) {
                flag = false;
                ChangeItem(*data, itemType, 1, true);
            }
            quantityItem = *CounterOf(player, itemType);
            ShowQuantity();
        }
    }
    // The toggle may have fallen back to off above, so its present value decides.
    bool on = m_Toggle ? m_Toggle->isOn() : isOn;
    if (bg) bg->sprite = on ? bgActive : bgUnActive;
}

void BoosterSelect::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, itemType, quantityItem, canClick);
    d.Value("isOn", m_Toggle ? m_Toggle->isOn() : false);
    d.Value("bgSprite", bg ? bg->sprite : std::string());
    NEBRIX_DESCRIBE(d, quantityTxt);
    NEBRIX_OPS(d, UpdateQuantity);
    // Switches the toggle as a press would: the handler runs only on a real change.
    d.Op("ToggleValueChanged", platform::Operation([this](const platform::CallArgs& a) {
             bool value = a.Bool(0);
             if (m_Toggle)
                 m_Toggle->SetIsOn(value);
             else
                 ToggleValueChanged(value);
             return nlohmann::json();
         }));
}

}  // namespace nebrix
