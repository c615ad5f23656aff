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

void Banner(const char* text) {
    if (FxSpecial::HasInstance()) FxSpecial::Instance()->ShowFx(text);
}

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
    for (auto& c : cc->solvingCards)
        if (c && c->CheckHint()) {
            c->Miss();
            break;
        }
    if (!isBooster && (cc->stackCards.empty() || cc->stackCards.back().get() != this)) return;
    StartRoutine(IETurnCard());
}

platform::Routine Card::IETurnCard() {
    auto* cc = CardController::Instance();
    GameController::Instance()->ResetWintreak();
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::ScaleX(gameObject(), 0.1f, 0.1f));
    seq->Append(Tweens::ScaleX(gameObject(), 1.f, 0.2f));
    isFlip = true;
    // Held until the card has landed or, for a function card, until its effect lets go.
    cc->ReleaseClicks(turnHold_);
    turnHold_ = cc->HoldClicks();
    if (funcType == F::Unlock || funcType == F::Stop || funcType == F::RemoveBom) ChangeFuncType();
    co_await platform::Wait(0.3f);

    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::FlipCard, 1);
    Flip();
    if (!isBooster) cc->CheckCardUpAndDown();
    if (cc->completeNode) gameObject()->SetParent(cc->completeNode.get());
    co_await platform::Wait(0.2f);

    Tweens::LocalMove(gameObject(), Vec3{0, 0, 0}, 0.3f);
    co_await platform::Wait(0.2f);

    if (funcType == F::Wild && FxController::HasInstance()) FxController::Instance()->ShowWildFx();
    ClickCardFunc();
}

platform::Routine Card::IEAddThree() {
    co_await platform::Wait(0.3f);
    // The table stays closed until the three cards are in.
    CardController::Instance()->AddMoreCards(3, std::exchange(turnHold_, 0));
    co_await platform::NextFrame();
    platform::Destroy(gameObject());
}

void Card::ClickCardFunc() {
    auto* cc = CardController::Instance();
    std::erase(cc->stackCards, Ref<Card>(this));
    if (cc->stackCards.empty() && GameUIController::HasInstance())
        GameUIController::Instance()->OpenOutOfMove();

    auto* pd = PlayerData::Instance();
    using Q = Types::QuestType;
    switch (funcType) {
        case F::Normal:
            cc->listCardsCompleted.push_back(this);
            cc->ReleaseClicks(turnHold_);
            cc->listLastCards.push_back(this);
            cc->TweenCardStackForward(isBooster);
            cc->ShowButtonReturn();
            return;
        case F::Nebrix:
            pd->UpdateQuest(Q::UseNebrixCard, 1);
            cc->TweenCardStackForward(isBooster);
            Banner("NEBRIX CARD");
            cc->ClickCardNebrix(this);
            break;
        case F::Rocket:
            pd->UpdateQuest(Q::UseRocketCard, 1);
            cc->TweenCardStackForward(isBooster);
            Banner("ROCKET CARD");
            cc->ClickCardRocket(this);
            break;
        case F::Unlock:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->ClickCardUnlock();
            Banner("UNLOCK CARD");
            DestroyLater(this, 0.3f);
            break;
        case F::AddThree:
            cc->TweenCardStackForward(false);
            Banner("+3 CARD");
            StartRoutine(IEAddThree());
            break;
        case F::Red:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->ClickCardRed();
            Banner("CLEAR RED CARD");
            DestroyLater(this, 0.3f);
            break;
        case F::Black:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->ClickCardBlack();
            Banner("CLEAR BLACK CARD");
            DestroyLater(this, 0.3f);
            break;
        case F::Stop:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->ClickFuncStop();
            Banner("STOP CARD");
            DestroyLater(this, 0.3f);
            break;
        case F::RemoveBom:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->ClickFuncBom();
            Banner("CLEAR BOMB CARD");
            DestroyLater(this, 0.3f);
            break;
        case F::Wild:
            pd->UpdateQuest(Q::UseWildCard, 1);
            cc->listCardsCompleted.push_back(this);
            cc->ReleaseClicks(turnHold_);
            Banner("WILD CARD");
            cc->TweenCardStackForward(isBooster);
            break;
        case F::See:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->SeeCardSolving();
            Banner("SEE CARD");
            DestroyLater(this, 0.3f);
            break;
        case F::Death:
            cc->TweenCardStackForward(isBooster);
            cc->ReleaseClicks(turnHold_);
            cc->ClickTopCardStack();
            Banner("DEALTH CARD");
            DestroyLater(this, 0.3f);
            break;
    }
    cc->ResetReturn();
}

void Card::ChangeFuncType() {
    auto* cc = CardController::Instance();
    bool bom = cc->CheckCardBom(), upDown = cc->CheckCardUpDown(), lock = cc->CheckCardLock();
    switch (funcType) {
        case F::RemoveBom:
            if (bom) return;
            if (upDown)
                ChangeStackToFuncStopUpDown();
            else if (lock)
                ChangeStackToFuncUnlock();
            else
                ChangeStackCardToFunAddThree();
            break;
        case F::Stop:
            if (upDown) return;
            if (lock)
                ChangeStackToFuncUnlock();
            else if (bom)
                ChangeStackToFuncClearBomb();
            else
                ChangeStackCardToFunAddThree();
            break;
        case F::Unlock:
            if (lock) return;
            if (upDown)
                ChangeStackToFuncStopUpDown();
            else if (bom)
                ChangeStackToFuncClearBomb();
            else
                ChangeStackCardToFunAddThree();
            break;
        default:
            break;
    }
}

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
