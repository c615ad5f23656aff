#include "boosters/BoosterItem.h"

#include "board/CardController.h"
#include "board/FxSpecial.h"
#include "board/GameController.h"
#include "boosters/ExtendBoosterController.h"
#include "player/PlayerData.h"
#include "foundation/PopupHooks.h"

#include "platform/Button.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

#include <string>

namespace nebrix {

namespace {

void Banner(const char* text) {
    if (FxSpecial::HasInstance()) FxSpecial::Instance()->ShowFx(text);
}

}  // namespace

void BoosterItem::Awake() {
    platform::BindOwnButton(this, &BoosterItem::ClickButtonBooster);
}

void BoosterItem::Start() {
    UpdateQuantity();
    if (itemType == ItemType::See && PlayerData::Instance()->player.isUseSee)
        StartRoutine(IEUseSee());
}

platform::Routine BoosterItem::IEUseSee() {
    co_await platform::Wait(2.f);
    CardController::Instance()->SeeCardSolving();
    // This hides the button itself; the steps below still run to the end of this step.
    if (ExtendBoosterController::HasInstance())
        ExtendBoosterController::Instance()->ShowIconBoosterSee();
    // Kept in memory only: the next save of the record carries it.
    PlayerData::Instance()->player.isUseSee = false;
    isUse = true;
}

void BoosterItem::UpdateQuantity() {
    // Double and Lucky have no button in a level; their count stays as last read.
    if (itemType != ItemType::Double && itemType != ItemType::Lucky)
        if (const int32_t* counter = CounterOf(PlayerData::Instance()->player, itemType))
            quantityItem = *counter;
    if (quantityTxt) quantityTxt->text = std::to_string(quantityItem);
}

void BoosterItem::ClickButtonBooster() {
    if (!GameController::HasInstance() || !CardController::HasInstance()) return;
    auto* cc = CardController::Instance();
    if (GameController::Instance()->gameState == Types::GameState::Endgame) return;
    if (!cc->canClickCard || !canClick || isUse) return;
    UpdateQuantity();
    if (quantityItem <= 0) {
        PopupHooks::OpenPopupBuyItem(RewardTypeOf(itemType));
        return;
    }
    switch (itemType) {
        case ItemType::See:
            cc->SeeCardSolving();  // shows its own banner
            break;
        case ItemType::ClearBom:
            Banner("REMOVE BOMB");
            cc->ClickFuncBom();
            break;
        case ItemType::ClearLock:
            Banner("CLEAR LOCK CARD");
            cc->ClickCardUnlock();
            break;
        case ItemType::ClearUpDown:
            Banner("CLEAR UP/DOWN CARD");
            cc->ClickFuncStop();
            break;
        default:
            return;  // a pre-game-only kind has no effect in a level, so nothing is taken
    }
    ChangeItem(*PlayerData::Instance(), itemType, -1, true);
    UpdateQuantity();
}

void BoosterItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, itemType, quantityItem, canClick, isUse, quantityTxt);
    NEBRIX_OPS(d, UpdateQuantity, ClickButtonBooster);
}

}  // namespace nebrix
