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

#include <cmath>

namespace nebrix {

using platform::Ease;
using platform::Ref;
using platform::RotateMode;
namespace Tweens = platform::Tweens;
using platform::Vec3;

namespace {
constexpr size_t kMaxTargets = 5;

CardController::CardList FirstTargets(CardController::CardList all) {
    if (all.size() > kMaxTargets) all.resize(kMaxTargets);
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
    StartRoutine(IENebrix(FirstTargets(getListCardNebrix()), cardNebrix));
}

platform::Routine CardController::IENebrix(CardList targets, Ref<Card> cardNebrix) {
    if (FxController::HasInstance()) FxController::Instance()->ActiveNebrixHole();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await platform::Wait(0.5f);
        Ref<Card> t = targets[i];
        if (!t) continue;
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
    canClickCard = true;
    if (FxController::HasInstance()) FxController::Instance()->HiddenNebrixHole();
    DestroyCard(cardNebrix);
    TapTopIfWasteEmpty();
    ResetReturn();
}

// --- Rockets ----------------------------------------------------------------------------------

void CardController::ClickCardRocket(Card* cardRocket) {
    StartRoutine(IERocket(FirstTargets(getListCardRocket()), cardRocket));
}

void CardController::ShotRocket(Card* target) {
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
    Tweens::Move(rocket, to, 0.5f)->OnComplete([r, t] {
        auto* cc = CardController::Instance();
        cc->canClickCard = true;
        if (r && FxController::HasInstance())
            FxController::Instance()->CreateRocketExplosion(r->position());
        if (t) {
            t->canClickImmediately = true;
            t->Click(true);
        }
        if (r) platform::Destroy(r.get());
    });
}

platform::Routine CardController::IERocket(CardList targets, Ref<Card> cardRocket) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await platform::Wait(0.5f);
        // A target the player cleared meanwhile is still flown at; its click is then ignored.
        if (Card* t = targets[i].get()) ShotRocket(t);
    }
    auto finish = [cardRocket] {
        auto* cc = CardController::Instance();
        cc->canClickCard = true;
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

platform::Routine CardController::IEClearColor(CardList targets) {
    canClickCard = true;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i > 0) co_await platform::Wait(0.2f);
        if (Card* t = targets[i].get()) {
            t->canClickImmediately = true;
            t->Click();
        }
    }
    if (!targets.empty()) co_await platform::Wait(0.2f);
    TapTopIfWasteEmpty();
}

// --- Unlock, defuse, stop, see ----------------------------------------------------------------

void CardController::ClearToNormal(const CardList& cards) {
    for (const auto& c : cards)
        if (c) c->ConverToNormalCard();
    // Clicks open first, so the tap on an empty waste pile is not swallowed by the turning's gate.
    canClickCard = true;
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
    canClickCard = false;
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

    canClickCard = true;
    if (partner) partner->SolvingTwin();
    if (clicked) clicked->SolvingTwin();
}

}  // namespace nebrix
