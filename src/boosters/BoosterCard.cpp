/*
 * Runs three kinds of inventory card through one path: KindOf gives each its counter, change
 * event, change operation and shop tab. A press checks the table, then the cached quantityItem,
 * and either opens the shop or builds a pooled card, clicks it and takes one from the record. A
 * listener held from OnEnable to OnDisable keeps the cached count and its label up to date.
 * TableAccepts and CreateCard are static, so other buttons can use them.
 */
#include "boosters/BoosterCard.h"

#include "board/CardController.h"
#include "board/CardLayout.h"
#include "board/GameController.h"
#include "foundation/EventManager.h"
#include "foundation/PoolController.h"
#include "player/PlayerData.h"
#include "foundation/PopupHooks.h"

#include "platform/Button.h"
#include "platform/Describer.h"

#include <string>

namespace nebrix {

using F = Types::FuncType;

namespace {

constexpr std::string_view kUpdateQuantity = "UpdateQuantity";

// Member pointers let the same code read and change whichever counter the kind has, so a further
// kind needs one more case in KindOf.
struct Kind {
    int32_t MPlayer::*counter;
    GameEvent event;
    void (PlayerData::*change)(int, bool);
    ShopTab tab;
};

std::optional<Kind> KindOf(F funcType) {
    switch (funcType) {
        case F::Nebrix:
            return Kind{&MPlayer::itemNebrix, GameEvent::ChangePlayerNebrix,
                        &PlayerData::ChangePlayerNebrix, ShopTab::NEBRIX};
        case F::Rocket:
            return Kind{&MPlayer::itemRocket, GameEvent::ChangePlayerRocket,
                        &PlayerData::ChangePlayerRocket, ShopTab::ROCKET};
        case F::Wild:
            return Kind{&MPlayer::itemWild, GameEvent::ChangePlayerWild,
                        &PlayerData::ChangePlayerWild, ShopTab::WILD};
        // For other functions a button neither subscribes nor plays, and UpdateQuantity keeps the
        // last quantityItem.
        default:
            return std::nullopt;
    }
}

}  // namespace

void BoosterCard::Awake() {
    platform::BindOwnButton(this, &BoosterCard::ClickButtonBooter);
}

void BoosterCard::OnEnable() {
    auto kind = KindOf(funcType);
    if (!kind) return;
    subscribed_ = kind->event;
    platform::Ref<BoosterCard> self(this);
    EventManager::AddListener(kind->event, Listener{this, kUpdateQuantity, [self] {
                                                        if (self) self->UpdateQuantity();
                                                    }});
}

void BoosterCard::OnDisable() {
    // The event subscribed to, even if funcType was changed while shown.
    if (!subscribed_) return;
    // Owner and name must match those given in OnEnable; the callback is left empty here.
    EventManager::RemoveListener(*subscribed_, Listener{this, kUpdateQuantity, {}});
    subscribed_.reset();
}

void BoosterCard::Start() {
    UpdateQuantity();
}

void BoosterCard::UpdateQuantity() {
    // The arrow binds tighter than `.*`, so this reads the player's field that kind->counter
    // points at.
    if (auto kind = KindOf(funcType)) quantityItem = PlayerData::Instance()->player.*kind->counter;
    if (quantityTxt) quantityTxt->text = std::to_string(quantityItem);
}

bool BoosterCard::TableAccepts() {
    if (!GameController::HasInstance() || !CardController::HasInstance()) return false;
    return GameController::Instance()->gameState != Types::GameState::Endgame &&
           CardController::Instance()->canClickCard;
}

Card* BoosterCard::CreateCard(F kind, const platform::GameObject* initCardPos) {
    auto* cc = CardController::Instance();
    platform::Vec3 at = initCardPos ? initCardPos->position() : cc->WastePosition();
    platform::GameObject* go =
        PoolController::Instance()->GetGameObject(cc->cardPrefab, at, platform::Vec3{});
    if (!go) return nullptr;
    Card* card = go->GetComponent<Card>();
    if (!card) return nullptr;
    if (cc->completeNode) go->SetParent(cc->completeNode.get(), true);
    go->localScale = {1, 1, 1};
    // A pooled card may still hold the state of its last use, such as the isSolved set after a
    // click, so each flag is written again before the card is registered and drawn.
    card->isSolved = false;
    card->isBooster = true;
    card->cardType = Types::CardType::STACK;
    card->funcType = kind;
    card->isFlip = false;
    card->automationId = cc->NextInventoryId();
    cc->RegisterCard(card);
    // A card taken back from the pool keeps its old face; redraw it for the new function.
    if (card->cardLayout)
        card->CreateCardStack();
    else
        card->CreateCardLayout();
    card->Flip();
    return card;
}

void BoosterCard::ClickButtonBooter() {
    if (!TableAccepts() || !canClick) return;
    auto kind = KindOf(funcType);
    if (!kind) return;
    if (quantityItem <= 0) {
        PopupHooks::OpenShop(kind->tab);
        return;
    }
    // The card comes before the charge: when none can be made, the return below leaves the count
    // untouched.
    Card* card = CreateCard(funcType, initCardPos.get());
    if (!card) return;
    card->Click();
    // Played at once: touching it again while it travels does nothing.
    card->isSolved = true;
    (PlayerData::Instance()->*kind->change)(-1, true);
    UpdateQuantity();
}

void BoosterCard::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, funcType, quantityItem, canClick, quantityTxt, initCardPos);
    NEBRIX_OPS(d, UpdateQuantity, ClickButtonBooter);
}

}  // namespace nebrix
