// Stack cards: the tap, the turning onto the waste pile and the landing with its function.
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

#include <utility>

namespace nebrix {

using platform::Ref;
namespace Tweens = platform::Tweens;
using platform::Vec3;
using F = Types::FuncType;

namespace {

// Without an FxSpecial there is no banner, and the landing goes on.
void Banner(const char* text) {
    if (FxSpecial::HasInstance()) FxSpecial::Instance()->ShowFx(text);
}

// The Ref is tested when the time is up, because the object may have gone by another path
// meanwhile.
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

void Card::OnDisable() {
    // A turning stopped half-way (its object hidden) must not keep the table closed for ever.
    if (turnHold_ && CardController::HasInstance())
        CardController::Instance()->ReleaseClicks(turnHold_);
}

void Card::ClickCardStack() {
    auto* cc = CardController::Instance();
    GameController::Instance()->ResetHint();
    if (FxController::HasInstance()) FxController::Instance()->HiddenWildFx();
    // Looks for the same card GameController::ShowHint would point at, the first that CheckHint
    // accepts, and tells it that it was missed; the break keeps this to one card a tap.
    for (auto& c : cc->solvingCards)
        if (c && c->CheckHint()) {
            c->Miss();
            break;
        }
    // The top of the stack is the back of stackCards. A booster card turns wherever it lies.
    if (!isBooster && (cc->stackCards.empty() || cc->stackCards.back().get() != this)) return;
    StartRoutine(IETurnCard());
}

// Turns the card, moves it to the waste pile and runs its function about 0.7 s after the start
// (0.3 + 0.2 + 0.2). The steps are timed by waits and not tied to the tweens, so a changed tween
// length needs its wait changed too.
platform::Routine Card::IETurnCard() {
    auto* cc = CardController::Instance();
    GameController::Instance()->ResetWintreak();
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::ScaleX(gameObject(), 0.1f, 0.1f));
    seq->Append(Tweens::ScaleX(gameObject(), 1.f, 0.2f));
    isFlip = true;
    // Held until the card has landed or, for a function card, until its effect lets go.
    cc->ReleaseClicks(turnHold_);
    // Any earlier hold was released above; overwriting its number here would lose it and leave the
    // table closed.
    turnHold_ = cc->HoldClicks();
    // Done before the landing reads funcType, so the card lands with the function it was changed
    // to.
    if (TableRules::ChangesAtTurn(funcType)) ChangeFuncType();
    co_await platform::Wait(0.3f);

    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::FlipCard, 1);
    Flip();
    if (!isBooster) cc->CheckCardUpAndDown();
    // The parent is changed before the move, so that local zero means completeNode's own origin.
    if (cc->completeNode) gameObject()->SetParent(cc->completeNode.get());
    co_await platform::Wait(0.2f);

    Tweens::LocalMove(gameObject(), Vec3{0, 0, 0}, 0.3f);
    // The slide takes 0.3 s but the wait is 0.2 s, so the function starts during its last 0.1 s.
    co_await platform::Wait(0.2f);

    if (funcType == F::Wild && FxController::HasInstance()) FxController::Instance()->ShowWildFx();
    ClickCardFunc();
}

// The hold passes to AddMoreCards and turnHold_ becomes 0, so OnDisable does not release it when
// this card is destroyed.
platform::Routine Card::IEAddThree() {
    co_await platform::Wait(0.3f);
    // The table stays closed until the three cards are in.
    CardController::Instance()->AddMoreCards(3, std::exchange(turnHold_, 0));
    co_await platform::NextFrame();
    platform::Destroy(gameObject());
}

// Lands the card as the entry for its function says. It leaves stackCards first, so the test for
// an empty stack and the closing up of the rest no longer count it.
void Card::ClickCardFunc() {
    auto* cc = CardController::Instance();
    std::erase(cc->stackCards, Ref<Card>(this));
    if (cc->stackCards.empty() && GameUIController::HasInstance())
        GameUIController::Instance()->OpenOutOfMove();

    const TableRules::Landing& landing = TableRules::LandingOf(funcType);
    if (landing.quest) PlayerData::Instance()->UpdateQuest(*landing.quest, 1);
    if (landing.staysOnWaste) cc->listCardsCompleted.push_back(this);
    // Without opensAtLanding the table stays closed while the effect runs, and the hold is let go
    // later, as when IEAddThree passes it on.
    if (landing.opensAtLanding) cc->ReleaseClicks(turnHold_);
    if (landing.keepsUndo) cc->listLastCards.push_back(this);
    // True just for a booster whose landing lacks alwaysClosesUp; a normal stack card passes
    // false.
    cc->TweenCardStackForward(isBooster && !landing.alwaysClosesUp);
    // At most one of the two banner lines runs: bannerFirst decides whether the name comes before
    // or after the effect is started.
    if (landing.bannerFirst && landing.banner) Banner(landing.banner);
    RunLandingEffect(landing.effect);
    if (!landing.bannerFirst && landing.banner) Banner(landing.banner);
    if (landing.destroyAfter) DestroyLater(this, 0.3f);
    if (landing.keepsUndo)
        cc->ShowButtonReturn();
    else
        cc->ResetReturn();
}

// Starts the effect without waiting for its end: AddThree, for one, runs on as a routine after
// this returns.
void Card::RunLandingEffect(TableRules::Effect effect) {
    auto* cc = CardController::Instance();
    using E = TableRules::Effect;
    switch (effect) {
        case E::None:
            break;
        case E::BlackHole:
            cc->ClickCardNebrix(this);
            break;
        case E::Rockets:
            cc->ClickCardRocket(this);
            break;
        case E::Unlock:
            cc->ClickCardUnlock();
            break;
        case E::AddThree:
            StartRoutine(IEAddThree());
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

void Card::ChangeFuncType() {
    auto* cc = CardController::Instance();
    // Filled by position, so the bomb, up-down and lock answers must keep this order.
    TableRules::Board onBoard{cc->CheckCardBom(), cc->CheckCardUpDown(), cc->CheckCardLock()};
    switch (TableRules::SubstituteAtTurn(funcType, onBoard)) {
        case F::Stop:
            // The result may be the function the card already has; then nothing is built again.
            if (funcType != F::Stop) ChangeStackToFuncStopUpDown();
            break;
        case F::RemoveBom:
            if (funcType != F::RemoveBom) ChangeStackToFuncClearBomb();
            break;
        case F::Unlock:
            if (funcType != F::Unlock) ChangeStackToFuncUnlock();
            break;
        case F::AddThree:
            ChangeStackCardToFunAddThree();
            break;
        default:
            break;
    }
}

// In this and the three methods below funcType is set first, so that CreateCardStack finds the new
// function.
void Card::ChangeStackToFuncStopUpDown() {
    funcType = F::Stop;
    CreateCardStack();
}
void Card::ChangeStackToFuncClearBomb() {
    funcType = F::RemoveBom;
    CreateCardStack();
}
void Card::ChangeStackToFuncUnlock() {
    funcType = F::Unlock;
    CreateCardStack();
}
void Card::ChangeStackCardToFunAddThree() {
    funcType = F::AddThree;
    CreateCardStack();
}

}  // namespace nebrix
