/*
 * Plays a Wild card using the table check and card factory of BoosterCard, but keeps no count of
 * its own. The label and the press both read itemWild from the record.
 */
#include "boosters/BoosterWild.h"

#include "board/CardController.h"
#include "boosters/BoosterCard.h"
#include "player/PlayerData.h"

#include "platform/Button.h"
#include "platform/Describer.h"

#include <string>

namespace nebrix {

void BoosterWild::Awake() {
    platform::BindOwnButton(this, &BoosterWild::ClickButtonBooter);
}

void BoosterWild::Start() {
    UpdateQuantity();
}

void BoosterWild::UpdateQuantity() {
    if (quantityTxt)
        quantityTxt->text = std::to_string(PlayerData::Instance()->player.itemWild) + "x";
}

void BoosterWild::ClickButtonBooter() {
    if (!BoosterCard::TableAccepts() || !canClick) return;
    auto* data = PlayerData::Instance();
    // Tests the record, not the label, which may be out of date after a change made elsewhere.
    if (data->player.itemWild <= 0) return;
    data->ChangePlayerWild(-1, true);
    Card* card = BoosterCard::CreateCard(Types::FuncType::Wild, initCardPos.get());
    if (!card) return;
    card->Click();
    card->isSolved = true;
    // With no listener, the label changes just here and in Start, unless UpdateQuantity is called
    // from outside.
    UpdateQuantity();
}

void BoosterWild::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, canClick, quantityTxt, initCardPos);
    NEBRIX_OPS(d, UpdateQuantity, ClickButtonBooter);
}

}  // namespace nebrix
