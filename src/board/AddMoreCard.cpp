/*
 * Fills the two labels of the control from the game controller, leaving out a label that is not
 * set.
 */
#include "board/AddMoreCard.h"

#include "board/GameController.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

void AddMoreCard::SetUp() {
    const GameController* game = GameController::Instance();
    if (goldTxt) goldTxt->text = std::to_string(game->PriceAddMoreCard());
    // Counts down from three: with timesAddMoreCard at 1 the label shows 2.
    if (timesTxt) timesTxt->text = std::to_string(3 - game->timesAddMoreCard);
}

void AddMoreCard::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, goldTxt, timesTxt);
}

}  // namespace nebrix
