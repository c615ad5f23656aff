#pragma once

// One card back of the bag's second page: owned, in use, or locked with its price.

#include "platform/Component.h"
#include "platform/Text.h"

#include <cstdint>

namespace nebrix {

enum class BackCardState : int32_t { Lock = 0, Unlock = 1, Active = 2 };

class BagBackCard : public platform::Component {
    NEBRIX_CLASS(BagBackCard)
public:
    int32_t backCardId = 1;
    int32_t currencyType = 1;  // Types::CurrencyTpe
    int32_t price = 0;
    platform::Ref<platform::Text> priceTxt;
    platform::Ref<platform::GameObject> selected, selectedUnlock, btnBuy, lockCover;
    BackCardState state = BackCardState::Lock;
    bool isCanActive = true;
    bool isActive = false;

    void Awake() override;
    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void Check();
    void Click();
    void Buy();

    void SetLock();
    void SetUnlock();
    void SetActiveCard();

private:
    void BuyWith(bool crystal);
    void Completion(bool crystal);
};

}  // namespace nebrix
