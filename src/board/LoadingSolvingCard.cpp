/*
 * Deals the board. Start collects the cards below its node, lifts each one, and tweens it back to
 * its initPosition, where it is drawn on landing. In a random deal the authored rank and suit are
 * replaced by values from CardController's deck. Either way the cards join solvingCards in the
 * order they were collected.
 */
#include "board/LoadingSolvingCard.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/BoosterHooks.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

#include <algorithm>
#include <vector>

namespace nebrix {

using platform::Ref;
namespace Tweens = platform::Tweens;

// Later cards take longer, up to a cap. With n = 40, card 0 takes 0.1 s, card 20 takes 0.7 s, and
// card 39 would take 1.27 s but is held to 1.2 s. n must not be zero; Start calls this only with a
// card in hand.
float LoadingSolvingCard::DealTime(int i, int n) {
    return std::min(0.1f + 1.2f * static_cast<float>(i) / static_cast<float>(n), 1.2f);
}

namespace {

void ShowClearingItem(Types::SolvingType kind) {
    using S = Types::SolvingType;
    switch (kind) {
        case S::Lock:
            BoosterHooks::ShowBoosterUnlock();
            break;
        case S::Bom:
            BoosterHooks::ShowClearBomb();
            break;
        case S::Up:
        case S::Down:
        case S::UpDeath:
        case S::DownDeath:
            BoosterHooks::ShowBoosterClearUpDown();
            break;
        default:
            break;
    }
}

}  // namespace

void LoadingSolvingCard::Start() {
    std::vector<Card*> cards;
    gameObject()->GetComponentsInChildren<Card>(cards, true);
    auto* cc = CardController::Instance();
    const bool ext = BoosterHooks::HasExtendBooster();
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        Card* card = cards[static_cast<size_t>(i)];
        platform::GameObject* go = card->gameObject();
        if (!isRandomCard) {
            cc->solvingCards.push_back(card);
            go->localPosition.y += 10;
        } else {
            go->localPosition.y += 500;
            // Checked for each card, so a board may use more values than one filling of the deck
            // holds.
            if (cc->listCardsVariable.empty()) cc->CreateListCard();
            CardController::ApplyDeckValue(cc->TakeDeckValue(), card->number, card->suit);
            using S = Types::SolvingType;
            // These two kinds have fixed starting ranks. The deck value is still used up, and its
            // suit stays on the card.
            if (card->solvingType == S::UpDeath) card->number = 1;
            if (card->solvingType == S::DownDeath) card->number = 13;
            cc->solvingCards.push_back(card);
        }
        // Every deal, authored or random, offers the clearing items for the kinds it holds.
        if (ext) ShowClearingItem(card->solvingType);
        // The card may be gone by the time the tween ends, so the callback holds a Ref and tests
        // it.
        Ref<Card> ref(card);
        Tweens::LocalMove(go, card->initPosition, DealTime(i, n))->OnComplete([ref] {
            if (ref) ref->CreateCardLayout();
        });
    }
}

}  // namespace nebrix
