/*
 * Takes a tapped stack or inventory card to its effect. Tap clears the hint, shakes a missed move
 * and starts Turn on the card; Turn spends 0.7 s turning and moving it before ClickCardFunc leads
 * on to Land, which reads the card's landing row and passes its effect to RunEffect. The card's
 * turnHold_ ties these together: Turn takes the hold that closes the table, and it is given up at
 * landing or left to the effect.
 */
#include "board/StackTurn.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/FxController.h"
#include "board/FxSpecial.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "foundation/Extension.h"
#include "foundation/SoundManager.h"
#include "player/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

#include <optional>
#include <utility>

namespace nebrix {

using platform::Ref;
namespace Tweens = platform::Tweens;
using platform::Vec3;
using F = Types::FuncType;

namespace {

void Banner(const char* text) {
    if (FxSpecial::HasInstance()) FxSpecial::Instance()->ShowFx(text);
}

// The delay keeps a handle to the object, not the bare card pointer, and tests it when the time is
// up, so an object already gone by then is left alone.
void DestroyLater(Card* card, float seconds) {
    Ref<platform::GameObject> go(card->gameObject());
    Extension::StartDelayAction(
        card,
        [go] {
            if (go) platform::Destroy(go.get());
        },
        seconds);
}

}  // namespace

void StackTurn::Tap(Card& card) {
    auto* cc = CardController::Instance();
    // An inventory card that stays on the waste pile (Wild) is its top at once, before it turns.
    if (card.isBooster && TableRules::LandingOf(card.funcType).staysOnWaste)
        cc->listCardsCompleted.push_back(&card);
    GameController::Instance()->ResetHint();
    if (FxController::HasInstance()) FxController::Instance()->HiddenWildFx();
    // The first board card that fitted the waste was a missed move (the waste is read once).
    const Card* waste = cc->WasteTop();
    // The waste's top is copied before the scan. With an empty waste Fits gets null, and then only
    // a card marked canClickImmediately can count as missed.
    const std::optional<TableCard> top =
        waste ? std::optional<TableCard>(waste->AsTableCard()) : std::nullopt;
    for (auto& ref : cc->solvingCards)
        if (Card* c = ref.get(); c && TableRules::Fits(c->AsTableCard(), top ? &*top : nullptr)) {
            c->Miss();
            break;
        }
    // Only the last of stackCards may turn; an inventory card is exempt. The hint reset and the
    // shake have already happened when a tap is refused here.
    if (!card.isBooster && (cc->stackCards.empty() || cc->stackCards.back().get() != &card)) return;
    card.StartRoutine(Turn(Ref<Card>(&card)));
}

// The routine belongs to the card, so the card outlives every step of it.
platform::Routine StackTurn::Turn(Ref<Card> self) {
    Card& card = *self;
    platform::GameObject* go = card.gameObject();
    auto* cc = CardController::Instance();
    GameController::Instance()->ResetWintreak();
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::ScaleX(go, 0.1f, 0.1f));
    seq->Append(Tweens::ScaleX(go, 1.f, 0.2f));
    card.isFlip = true;
    // Held until the card has landed or, for a function card, until its effect lets go.
    cc->ReleaseClicks(card.turnHold_);
    // The old hold is released just before, because this assignment overwrites the card's record
    // of it.
    card.turnHold_ = cc->HoldClicks();
    // The function is settled before Flip and Land, so both work with the final funcType. The
    // board is judged now, not at landing.
    if (TableRules::ChangesAtTurn(card.funcType)) card.ChangeFuncType();
    // Waits out the sequence above: 0.1 s narrowing plus 0.2 s widening.
    co_await platform::Wait(0.3f);

    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::FlipCard, 1);
    card.Flip();
    if (!card.isBooster) cc->CheckCardUpAndDown();
    // The parent must change before the move: LocalMove aims at 0,0,0 in the parent's space, which
    // is this node's origin only after SetParent.
    if (cc->completeNode) go->SetParent(cc->completeNode.get());
    co_await platform::Wait(0.2f);

    Tweens::LocalMove(go, Vec3{0, 0, 0}, 0.3f);
    // Shorter than the 0.3 s move, so the landing starts 0.1 s before the card comes to rest.
    co_await platform::Wait(0.2f);

    if (card.funcType == F::Wild && FxController::HasInstance())
        FxController::Instance()->ShowWildFx();
    card.ClickCardFunc();
}

// The exchange passes the hold to AddMoreCards and leaves 0 on the card, which is destroyed a
// frame later. Since the card removes itself here, its landing row leaves destroyAfter false.
platform::Routine StackTurn::AddThree(Ref<Card> self) {
    co_await platform::Wait(0.3f);
    // The table stays closed until the three cards are in.
    CardController::Instance()->AddMoreCards(3, std::exchange(self->turnHold_, 0));
    co_await platform::NextFrame();
    platform::Destroy(self->gameObject());
}

void StackTurn::Land(Card& card) {
    auto* cc = CardController::Instance();
    // Erased first, so the empty test and the closing of the fan below see the stack without this
    // card.
    std::erase(cc->stackCards, Ref<Card>(&card));
    if (cc->stackCards.empty() && GameUIController::HasInstance())
        GameUIController::Instance()->OpenOutOfMove();

    const TableRules::Landing& landing = TableRules::LandingOf(card.funcType);
    if (landing.quest) PlayerData::Instance()->UpdateQuest(*landing.quest, 1);
    // An inventory card went on the waste pile when it was played (Tap).
    if (landing.staysOnWaste && !card.isBooster) cc->listCardsCompleted.push_back(&card);
    // The rows for Nebrix, Rocket and AddThree skip this, so the card still carries its hold when
    // RunEffect starts them.
    if (landing.opensAtLanding) cc->ReleaseClicks(card.turnHold_);
    if (landing.keepsUndo) cc->listLastCards.push_back(&card);
    // True for an inventory card unless its row says alwaysClosesUp: a +3 card from the inventory
    // passes false, just as a stack card does.
    cc->TweenCardStackForward(card.isBooster && !landing.alwaysClosesUp);
    if (landing.bannerFirst && landing.banner) Banner(landing.banner);
    RunEffect(card, landing.effect);
    if (!landing.bannerFirst && landing.banner) Banner(landing.banner);
    if (landing.destroyAfter) DestroyLater(&card, 0.3f);
    if (landing.keepsUndo)
        cc->ShowButtonReturn();
    else
        cc->ResetReturn();
}

void StackTurn::RunEffect(Card& card, TableRules::Effect effect) {
    auto* cc = CardController::Instance();
    using E = TableRules::Effect;
    switch (effect) {
        case E::None:
            break;
        case E::BlackHole:
            cc->ClickCardNebrix(&card);
            break;
        case E::Rockets:
            cc->ClickCardRocket(&card);
            break;
        case E::Unlock:
            cc->ClickCardUnlock();
            break;
        case E::AddThree:
            card.StartRoutine(AddThree(Ref<Card>(&card)));
            break;
        case E::Red:
            cc->ClickCardRed();
            break;
        case E::Black:
            cc->ClickCardBlack();
            break;
        case E::Stop:
            cc->ClickFuncStop();
            break;
        case E::Defuse:
            cc->ClickFuncBom();
            break;
        case E::See:
            cc->SeeCardSolving();
            break;
        case E::TurnNext:
            cc->ClickTopCardStack();
            break;
    }
}

void StackTurn::Substitute(Card& card) {
    auto* cc = CardController::Instance();
    TableRules::Board onBoard{cc->CheckCardBom(), cc->CheckCardUpDown(), cc->CheckCardLock()};
    switch (TableRules::SubstituteAtTurn(card.funcType, onBoard)) {
        case F::Stop:
            // A result equal to the card's own function means its target is on the board, and the
            // card is left as it is.
            if (card.funcType != F::Stop) card.ChangeStackToFuncStopUpDown();
            break;
        case F::RemoveBom:
            if (card.funcType != F::RemoveBom) card.ChangeStackToFuncClearBomb();
            break;
        case F::Unlock:
            if (card.funcType != F::Unlock) card.ChangeStackToFuncUnlock();
            break;
        case F::AddThree:
            // Needs no comparison: Turn asks for a change only for Unlock, Stop and RemoveBom, so
            // AddThree here means none of the three targets was found.
            card.ChangeStackCardToFunAddThree();
            break;
        default:
            break;
    }
}

}  // namespace nebrix
