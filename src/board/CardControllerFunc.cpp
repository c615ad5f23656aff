// The effects of function cards and the twin pair, which act on the whole table.
#include "board/CardController.h"

#include "board/FxController.h"
#include "board/FxSpecial.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "foundation/PoolController.h"
#include "foundation/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nebrix {

using platform::Ease;
using platform::Ref;
using platform::RotateMode;
namespace Tweens = platform::Tweens;
using platform::Vec3;

namespace {
CardController::CardList FirstTargets(CardController::CardList all, int most) {
    if (all.size() > size_t(most)) all.resize(size_t(most));
    return all;
}

void DestroyCard(const Ref<Card>& card) {
    if (card) platform::Destroy(card->gameObject());
}
}  // namespace

void CardController::TapTopIfWasteEmpty() {
    if (listCardsCompleted.empty()) ClickTopCardStack();
}

// --- Black hole -------------------------------------------------------------------------------

void CardController::ClickCardNebrix(Card* cardNebrix) {
    ClickGate::Hold hold = cardNebrix ? std::exchange(cardNebrix->turnHold_, 0) : 0;
    StartRoutine(
        IENebrix(FirstTargets(getListCardNebrix(), TableRules::kMaxSwallowed), cardNebrix, hold));
}

platform::Routine CardController::IENebrix(CardList targets, Ref<Card> cardNebrix,
                                           ClickGate::Hold hold) {
    if (FxController::HasInstance()) FxController::Instance()->ActiveNebrixHole();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await platform::Wait(0.5f);
        Ref<Card> t = targets[i];
        // A target that left the board meanwhile (a rocket or a red or black clearing reached it
        // first) is on the waste pile and paid for: it is not taken off again.
        if (!t || t->isSolved ||
            std::find(solvingCards.begin(), solvingCards.end(), t) == solvingCards.end())
            continue;
        // From here the card is out of play: no tap or effect may clear it a second time.
        t->isSolved = true;
        t->canClickImmediately = false;
        platform::GameObject* go = t->gameObject();
        if (completeNode) go->SetParent(completeNode.get());
        go->localEulerAngles.x = 50;
        Tweens::LocalMove(go, Vec3{0, 0, 0}, 0.5f)->OnComplete([t] {
            if (!t) return;
            CardController::Instance()->RemoveCardSolving(t.get());
            platform::Destroy(t->gameObject());
        });
        Tweens::LocalRotate(go, Vec3{50, go->localEulerAngles.y, 1080}, 0.5f,
                            RotateMode::BeyondFull);
        Tweens::Scale(go, 0.3f, 0.5f);
        t->UncoverBot();
    }
    if (!targets.empty()) co_await platform::Wait(0.5f);
    ReleaseClicks(hold);
    if (FxController::HasInstance()) FxController::Instance()->HiddenNebrixHole();
    DestroyCard(cardNebrix);
    TapTopIfWasteEmpty();
    ResetReturn();
}

// --- Rockets ----------------------------------------------------------------------------------

void CardController::ClickCardRocket(Card* cardRocket) {
    // The arrivals and the end share the rocket card's hold: the first to come lets go of it.
    auto hold =
        std::make_shared<ClickGate::Hold>(cardRocket ? std::exchange(cardRocket->turnHold_, 0) : 0);
    StartRoutine(
        IERocket(FirstTargets(getListCardRocket(), TableRules::kMaxRockets), cardRocket, hold));
}

void CardController::ShotRocket(Card* target, std::shared_ptr<ClickGate::Hold> hold) {
    Vec3 from = WastePosition();
    Vec3 to = target->gameObject()->position();
    platform::GameObject* rocket =
        PoolController::Instance()->GetGameObject(rocketPrefab, from, Vec3{0, 0, 0});
    if (!rocket) return;
    if (fxNode) rocket->SetParent(fxNode.get());
    rocket->SetPosition(from);
    float angle = std::atan2(from.y - to.y, from.x - to.x) / platform::kDegToRad + 90.f;
    rocket->SetWorldAngleZ(angle);
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::RocketFly, 1);
    Ref<platform::GameObject> r(rocket);
    Ref<Card> t(target);
    Tweens::Move(rocket, to, 0.5f)->OnComplete([r, t, hold] {
        auto* cc = CardController::Instance();
        cc->ReleaseClicks(*hold);
        if (r && FxController::HasInstance())
            FxController::Instance()->CreateRocketExplosion(r->position());
        cc->HitByEffect(t.get(), true);
        if (r) platform::Destroy(r.get());
    });
}

platform::Routine CardController::IERocket(CardList targets, Ref<Card> cardRocket,
                                           std::shared_ptr<ClickGate::Hold> hold) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await platform::Wait(0.5f);
        // A target the player cleared meanwhile is still flown at; its click is then ignored.
        if (Card* t = targets[i].get()) ShotRocket(t, hold);
    }
    auto finish = [cardRocket, hold] {
        auto* cc = CardController::Instance();
        cc->ReleaseClicks(*hold);
        DestroyCard(cardRocket);
        cc->TapTopIfWasteEmpty();
        cc->ResetReturn();
    };
    if (targets.empty()) {
        finish();
        co_return;
    }
    // A tween made after the last rocket's flight ends after it in the same frame, so the last
    // hit is withdrawn from undo with the others.
    Tweens::Value(
        0, 1, 0.5f, [](float) {}, gameObject())
        ->OnComplete(finish);
}

// --- Clear red, clear black -------------------------------------------------------------------

void CardController::ClickCardRed() {
    StartRoutine(IEClearColor(getListCardSolvingRed()));
}
void CardController::ClickCardBlack() {
    StartRoutine(IEClearColor(getListCardSolvingBlack()));
}

// The turned card's hold was let go of when it landed: the table is open during the clearing.
platform::Routine CardController::IEClearColor(CardList targets) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await platform::Wait(0.2f);
        HitByEffect(targets[i].get(), false);
    }
    if (!targets.empty()) co_await platform::Wait(0.2f);
    TapTopIfWasteEmpty();
}

// --- Unlock, defuse, stop, see ----------------------------------------------------------------

void CardController::ClearToNormal(const CardList& cards) {
    for (const auto& c : cards)
        if (c) c->ConverToNormalCard();
    // The turned card let go of the gate before it came here, so this tap is not swallowed.
    TapTopIfWasteEmpty();
}

void CardController::ClickCardUnlock() {
    ClearToNormal(getListCardLock());
}
void CardController::ClickFuncBom() {
    ClearToNormal(getListCardBom());
}
void CardController::ClickFuncStop() {
    ClearToNormal(getListCardNeedStop());
}

void CardController::SeeCardSolving() {
    if (FxSpecial::HasInstance()) FxSpecial::Instance()->ShowFx("SEE ALL CARDS");
    for (const auto& c : solvingCards)
        if (c && !c->isFlip) c->See();
    TapTopIfWasteEmpty();
}

// --- Twins ------------------------------------------------------------------------------------

void CardController::StartTwin(Card* clicked, Card* partner) {
    StartRoutine(IETwin(clicked, partner));
}

platform::Routine CardController::IETwin(Ref<Card> clicked, Ref<Card> partner) {
    ClickGate::Hold hold = HoldClicks();
    Ref<Card> one = clicked->solvingType == Types::SolvingType::TwinOne ? clicked : partner;
    Ref<Card> two = one == clicked ? partner : clicked;
    one->gameObject()->SetAsLastSibling();
    two->gameObject()->SetAsLastSibling();
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::TwinCard, 1);
    auto* gc = GameController::Instance();
    gc->IncreaseWintreak();
    Tweens::LocalJump(two->gameObject(), Vec3{-72, 150, 0}, 5, 1, 0.5f)->SetEase(Ease::InOutSine);
    Tweens::LocalJump(one->gameObject(), Vec3{72, 150, 0}, 5, 1, 0.5f)->SetEase(Ease::InOutSine);
    Tweens::LocalRotate(two->gameObject(), Vec3{0, 0, 360}, 0.5f, RotateMode::BeyondFull);
    Tweens::LocalRotate(one->gameObject(), Vec3{0, 0, 360}, 0.5f, RotateMode::BeyondFull);
    co_await platform::Wait(0.8f);

    int pair = 2 * (gc->winTreak + gc->baseGoldReward);
    if (GameUIController::HasInstance())
        GameUIController::Instance()->CreateGoldFx(pair, Vec3{0, 150, 0});
    if (one) {
        auto* go = one->gameObject();
        Tweens::LocalJump(go, go->localPosition + Vec3{-2000, 500, 0}, 5, 1, 0.5f);
        Tweens::LocalRotate(go, Vec3{0, 0, 1080}, 0.5f, RotateMode::BeyondFull);
    }
    if (two) {
        auto* go = two->gameObject();
        Tweens::LocalJump(go, go->localPosition + Vec3{2000, 500, 0}, 5, 1, 0.5f);
        Tweens::LocalRotate(go, Vec3{0, 0, 1080}, 0.5f, RotateMode::BeyondFull);
    }
    co_await platform::Wait(0.5f);

    ReleaseClicks(hold);
    if (partner) partner->SolvingTwin();
    if (clicked) clicked->SolvingTwin();
}

}  // namespace nebrix
