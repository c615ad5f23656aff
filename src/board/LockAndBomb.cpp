/*
 * Resolves a lock or a bomb by one of two routes. The player's route takes the top waste card off
 * the pile at once and changes the target only when that card lands half a second later; the
 * effect route changes the target within the call. Both bomb routes end in Fall, which drops the
 * card and then deactivates it. After a player's move, the stack's top card is clicked if the
 * waste has run empty.
 */
#include "board/LockAndBomb.h"

#include "board/Card.h"
#include "board/CardController.h"
#include "board/CardLayout.h"
#include "board/FxController.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "foundation/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Tween.h"

namespace nebrix {

using platform::Ref;
using platform::RotateMode;
namespace Tweens = platform::Tweens;
using platform::Vec3;

namespace {

// Accepts an unset image, and leaves the object alone when it is already in the wanted state.
void ShowImage(const Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

// Takes the waste's top card off the pile and flies it onto `to`; `arrive` runs on arrival.
void FlyWasteCardTo(Card* to, std::function<void(Card* waste)> arrive) {
    auto* cc = CardController::Instance();
    // The waste must not be empty here. The card is read before the pop and leaves the pile now,
    // not on arrival, so another play during the flight sees the card beneath it.
    Ref<Card> w = cc->WasteTop();
    cc->listCardsCompleted.pop_back();
    platform::GameObject* go = w->gameObject();
    go->localEulerAngles.x = 80;
    Tweens::Move(go, to->gameObject()->position(), 0.5f)
        ->OnComplete([w, arrive = std::move(arrive)] { arrive(w.get()); });
    // 1080 degrees is three full turns about z; x keeps the tilt of 80 set above.
    Tweens::LocalRotate(go, Vec3{80, go->localEulerAngles.y, 1080}, 0.5f, RotateMode::BeyondFull);
}

void TapTopIfWasteEmptyAndStackNot() {
    auto* cc = CardController::Instance();
    if (cc->listCardsCompleted.empty() && !cc->stackCards.empty()) cc->ClickTopCardStack();
}

}  // namespace

void LockAndBomb::OpenByPlayer(Card& lock) {
    // The lock may be gone when the waste card lands, so each use in the callback tests the Ref.
    // Until then its solvingType is unchanged.
    Ref<Card> self(&lock);
    FlyWasteCardTo(&lock, [self](Card* w) {
        if (self) {
            if (self->cardLayout) ShowImage(self->cardLayout->cover, false);
            self->solvingType = Types::SolvingType::Normal;
        }
        if (w) w->gameObject()->SetActive(false);
        if (self) self->canClickImmediately = false;
        TapTopIfWasteEmptyAndStackNot();
        if (FxController::HasInstance()) FxController::Instance()->HiddenWildFx();
        if (SoundManager::HasInstance())
            SoundManager::Instance()->PlaySound(SoundType::SoundName::ClearLock, 0.5f);
    });
}

void LockAndBomb::OpenByEffect(Card& lock) {
    if (lock.cardLayout) ShowImage(lock.cardLayout->cover, false);
    lock.canClickImmediately = false;
    lock.solvingType = Types::SolvingType::Normal;
}

void LockAndBomb::ClearByPlayer(Card& card) {
    Ref<Card> self(&card);
    FlyWasteCardTo(&card, [self](Card* w) {
        Card* bomb = self.get();
        // A second waste card that reached the bomb while the first was in the air pays nothing
        // and uncovers nothing twice.
        if (bomb && !bomb->isSolved) {
            auto* gc = GameController::Instance();
            bomb->UncoverBot();
            bomb->isSolved = true;
            // Comes before PayFor reads winTreak, so the payout is worked out from the updated
            // streak.
            gc->IncreaseWintreak();
            bomb->PayOut(
                TableRules::PayFor(Types::SolvingType::Bom, gc->winTreak, gc->baseGoldReward, 0));
            CardController::Instance()->RemoveCardSolving(bomb);
            if (w) w->gameObject()->SetActive(false);
            Fall(*bomb, true);
        } else if (w) {
            // The bomb is gone or already solved, but this waste card has left the pile and still
            // has to be hidden.
            w->gameObject()->SetActive(false);
        }
    });
}

// Same removal as the player's route, but at once and without touching the streak or the gold. The
// waste has not changed, so Fall is told not to click the stack.
void LockAndBomb::ClearByEffect(Card& bomb) {
    bomb.UncoverBot();
    bomb.isSolved = true;
    CardController::Instance()->RemoveCardSolving(&bomb);
    Fall(bomb, false);
}

void LockAndBomb::Fall(Card& bomb, bool tapWhenWasteEmpty) {
    platform::GameObject* go = bomb.gameObject();
    Ref<Card> self(&bomb);
    Vec3 to = go->localPosition;
    // Relative to where the card lies: from y = 200 it ends at -800.
    to.y -= 1000;
    Tweens::LocalMove(go, to, 0.5f)->OnComplete([self, tapWhenWasteEmpty] {
        // Does not depend on the bomb, so it runs even if the card has gone.
        if (tapWhenWasteEmpty) TapTopIfWasteEmptyAndStackNot();
        if (self) self->gameObject()->SetActive(false);
    });
    Tweens::LocalRotate(go, Vec3{go->localEulerAngles.x, go->localEulerAngles.y, 1080}, 0.5f,
                        RotateMode::BeyondFull);
}

}  // namespace nebrix
