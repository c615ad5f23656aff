#pragma once

// The level-3 gift: card back 5, owned from the moment the popup starts, with a way to try it
// on the very next deal.

#include "platform/Component.h"

#include <cstdint>

namespace nebrix {

class RewardBackCard : public platform::Component {
    NEBRIX_CLASS(RewardBackCard)
public:
    int32_t backCardId = 5;
    // What Close hides: the popup around this panel (its own object when unset).
    platform::Ref<platform::GameObject> popup;

    void Start() override;
    void Describe(platform::Describer& d) override;

    void ClickBtnTryNow();
    void Close();
};

}  // namespace nebrix
