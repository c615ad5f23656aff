/*
 * Fills CardController's stackCards, either with numOfStack generated cards or with the authored
 * ones already below this node, then fans them out and clicks the top card. Generated cards share
 * MakeStackCard for their set-up; CreateCardNormal then takes a value from the deck, while
 * CreateCardFunc draws a function. CreateACardStack makes a single card with the same chance.
 */
#include "board/LoadingStackCard.h"

#include "board/CardController.h"
#include "board/TableRules.h"
#include "board/BoosterHooks.h"
#include "player/PlayerData.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/Tween.h"

namespace nebrix {

using platform::Ref;
namespace Tweens = platform::Tweens;
using platform::Vec3;

int LoadingStackCard::ChanceForLevel(int level) {
    return TableRules::ChanceFuncCard(level);
}

// The chance follows the player's level, except in test mode, where the value set on the component
// stays.
void LoadingStackCard::Awake() {
    Singleton<LoadingStackCard>::Awake();
    if (IsDuplicate()) return;
    if (!isTestMode) chanceFuncCard = ChanceForLevel(PlayerData::Instance()->player.level);
}

void LoadingStackCard::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, isRandomCard, numOfStack, chanceFuncCard, isTestMode);
}

// Asking spends the flag, so a second call returns false. Start tests the position first, which
// keeps the flag untouched until the lucky card is reached.
bool LoadingStackCard::CheckLucky() {
    auto* pd = PlayerData::Instance();
    if (!pd->player.isUseLucky) return false;
    pd->player.isUseLucky = false;
    if (BoosterHooks::HasExtendBooster()) BoosterHooks::ShowIconBoosterLucky();
    return true;
}

void LoadingStackCard::Start() {
    initPostion = Vec3{-650, -250, 0};
    auto* cc = CardController::Instance();
    if (isRandomCard) {
        // Checked once up front, because the loop takes deck values without testing for an empty
        // deck.
        if (static_cast<int>(cc->listCardsVariable.size()) < numOfStack) cc->CreateListCard();
        // Stays clear of both ends of the stack: with 20 cards the position lies within 1 to 18.
        int lucky = platform::Random::Range(1, numOfStack - 2);
        for (int i = 0; i < numOfStack; ++i) {
            bool func = false;
            if (i == lucky && CheckLucky()) {
                func = true;
            } else {
                int x = platform::Random::Range(1, 100);
                // The first and last cards are always normal. The comparison is strict, so a
                // chance of 7 is met by draws 1 to 6.
                func = i != 0 && x < chanceFuncCard && i != numOfStack - 1;
            }
            Card* card = func ? CreateCardFunc() : CreateCardNormal();
            cc->stackCards.push_back(card);
        }
    } else {
        // Authored cards were given their values and registered by LoadLevel::BuildLayout, so they
        // only need to be listed and drawn. Children without a Card are passed over.
        for (auto* child : gameObject()->children()) {
            Card* card = child->GetComponent<Card>();
            if (!card) continue;
            cc->stackCards.push_back(card);
            card->CreateCardLayout();
        }
    }
    MoveCardStack();
}

// Leaves the value, the drawing and the entry in stackCards to the caller. CreateCardLayout has to
// come after the value or function is set.
Card* LoadingStackCard::MakeStackCard() {
    auto* cc = CardController::Instance();
    platform::GameObject* go = platform::Instantiate(*cc->cardPrefab, gameObject());
    go->localPosition = initPostion;
    Card* card = go->GetComponent<Card>();
    card->cardType = Types::CardType::STACK;
    card->initParent = gameObject();
    card->initPosition = initPostion;
    card->automationId = cc->NextStackId();
    cc->RegisterCard(card);
    return card;
}

Card* LoadingStackCard::CreateCardNormal() {
    Card* card = MakeStackCard();
    CardController::ApplyDeckValue(CardController::Instance()->TakeDeckValue(), card->number,
                                   card->suit);
    card->CreateCardLayout();
    return card;
}

Card* LoadingStackCard::CreateCardFunc() {
    Card* card = MakeStackCard();
    card->funcType = static_cast<Types::FuncType>(platform::Random::Range(1, 12));
    card->CreateCardLayout();
    return card;
}

Card* LoadingStackCard::CreateACardStack() {
    auto* cc = CardController::Instance();
    // Done before the kind is drawn, so the deck is ready if a normal card comes up.
    if (cc->listCardsVariable.empty()) cc->CreateListCard();
    int x = platform::Random::Range(1, 100);
    return x < chanceFuncCard ? CreateCardFunc() : CreateCardNormal();
}

// Card b moves 20 * b to the right in 0.2 + 0.02 * b seconds: card 19 travels 380 in 0.58 s. The
// last card lands last, so its arrival is the moment to click the top card. An empty stack clicks
// nothing.
void LoadingStackCard::MoveCardStack() {
    auto& stack = CardController::Instance()->stackCards;
    const size_t n = stack.size();
    for (size_t b = 0; b < n; ++b) {
        if (!stack[b]) continue;
        platform::GameObject* go = stack[b]->gameObject();
        float fb = static_cast<float>(b);
        auto tween =
            Tweens::LocalMove(go, go->localPosition + Vec3{20.f * fb, 0, 0}, 0.2f + 0.02f * fb);
        if (b + 1 == n) tween->OnComplete([] { CardController::Instance()->ClickTopCardStack(); });
    }
}

// Shifts the remaining cards one fan step to the left, measured from where each one is now.
void LoadingStackCard::MoveReturnCardStack() {
    for (auto& c : CardController::Instance()->stackCards) {
        if (!c) continue;
        platform::GameObject* go = c->gameObject();
        Tweens::LocalMove(go, go->localPosition - Vec3{20, 0, 0}, 0.5f);
    }
}

}  // namespace nebrix
