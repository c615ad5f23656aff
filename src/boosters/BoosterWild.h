#pragma once

// A plainer button for inventory Wild cards: it shows "3x", listens to no event and, with none
// left, does nothing. The Wild card is the waste's top at once, before its turning has run.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace nebrix {

class BoosterWild : public platform::Component {
    NEBRIX_CLASS(BoosterWild)
public:
    platform::Ref<platform::Text> quantityTxt;
    bool canClick = true;
    platform::Ref<platform::GameObject> initCardPos;

    void Awake() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void UpdateQuantity();
    void ClickButtonBooter();
};

}  // namespace nebrix
