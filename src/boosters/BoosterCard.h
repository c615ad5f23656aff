#pragma once

// One inventory-card button beside the table (Nebrix, Rocket or Wild). A press makes a function
// card of its kind and plays it straight onto the waste pile as if drawn, without shifting the
// stack or stepping the rising and falling cards; with none left it opens the shop at that tab.
// Every shown button refreshes on its kind's change event, so twins of a kind agree.

#include "board/Card.h"
#include "foundation/Types.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

#include <optional>

namespace nebrix {

class BoosterCard : public platform::Component {
    NEBRIX_CLASS(BoosterCard)
public:
    Types::FuncType funcType = Types::FuncType::Wild;
    platform::Ref<platform::Text> quantityTxt;
    bool canClick = true;
    platform::Ref<platform::GameObject> initCardPos;
    int32_t quantityItem = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Describe(platform::Describer& d) override;

    void UpdateQuantity();
    void ClickButtonBooter();

    // A face-up inventory card of `kind` under the waste pile's node, from the pool, at the world
    // position of `initCardPos` (the waste pile when there is none). Steps before its click.
    static Card* CreateCard(Types::FuncType kind, const platform::GameObject* initCardPos);
    // Whether the table takes an inventory card now: playing, and no card on the move.
    static bool TableAccepts();

private:
    std::optional<GameEvent> subscribed_;
};

}  // namespace nebrix
