#pragma once

// A stack card's way to the waste pile: the tap (with the missed-move shake), the turning with
// its timed steps, the function that stands in for one with no target, and the landing, which
// runs the turned card's row of the landing table. The card's own operations (ClickCardStack,
// ClickCardFunc, ChangeFuncType) come here; the routines run on the card.

#include "board/TableRules.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace nebrix {

class Card;

class StackTurn {
public:
    static void Tap(Card& card);
    static void Land(Card& card);
    static void Substitute(Card& card);

private:
    static platform::Routine Turn(platform::Ref<Card> self);
    static platform::Routine AddThree(platform::Ref<Card> self);
    static void RunEffect(Card& card, TableRules::Effect effect);
};

}  // namespace nebrix
