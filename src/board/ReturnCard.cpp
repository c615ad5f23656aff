/*
 * Shows the price of an undo and passes a click on to CardController.
 */
#include "board/ReturnCard.h"

#include "board/CardController.h"
#include "board/GameController.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

void ReturnCard::SetUp() {
    const GameController* game = GameController::Instance();
    // The price rises by the base with each undo counted: a base of 100 shows 100, 200, 300 for
    // counts 0, 1, 2.
    if (goldTxt)
        goldTxt->text = std::to_string(game->baseGoldReturnCard * (game->timesReturnCard + 1));
}

void ReturnCard::Click() {
    CardController::Instance()->ClickButtonReturn();
}

void ReturnCard::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, goldTxt);
    NEBRIX_OPS(d, Click);
}

}  // namespace nebrix
