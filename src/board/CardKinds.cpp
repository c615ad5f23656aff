// The special board kinds: locks, bombs, rising and falling cards, twins, and the See and undo
// faces.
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

using platform::Color;
using platform::Ref;
using platform::RotateMode;
namespace Tweens = platform::Tweens;
using platform::Vec3;

namespace {

void ShowImage(const Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

// Takes the waste's top card off the pile and flies it onto `to`; `arrive` runs on arrival.
void FlyWasteCardTo(Card* to, std::function<void(Card* waste)> arrive) {
    auto* cc = CardController::Instance();
    // Read before the pop, since afterwards the top is a different card. The waste pile must hold
    // a card when this is called.
    Ref<Card> w = cc->WasteTop();
    cc->listCardsCompleted.pop_back();
    platform::GameObject* go = w->gameObject();
    go->localEulerAngles.x = 80;
    // The card leaves the pile now but takes effect on landing. The arrival handler gets null if
    // the waste card was destroyed in flight, so handlers test it.
    Tweens::Move(go, to->gameObject()->position(), 0.5f)
        ->OnComplete([w, arrive = std::move(arrive)] { arrive(w.get()); });
    Tweens::LocalRotate(go, Vec3{80, go->localEulerAngles.y, 1080}, 0.5f, RotateMode::BeyondFull);
}

// Spending a waste card may have emptied the pile, which would leave nothing to play on; the next
// stack card is then turned up. An empty stack is left alone.
void TapTopIfWasteEmptyAndStackNot() {
    auto* cc = CardController::Instance();
    if (cc->listCardsCompleted.empty() && !cc->stackCards.empty()) cc->ClickTopCardStack();
}

}  // namespace

// The lock stays a lock during the half-second flight; cover and kind change when the waste card
// lands. The rest of the handler still runs if the lock card has gone by then, so the spent card
// is hidden and the pile refilled.
void Card::OpenLockByPlayer() {
    Ref<Card> self(this);
    FlyWasteCardTo(this, [self](Card* w) {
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

// Reaches the same unlocked state at once, with no waste card spent and no tap on the stack.
void Card::OpenLockByEffect() {
    if (cardLayout) ShowImage(cardLayout->cover, false);
    canClickImmediately = false;
    solvingType = Types::SolvingType::Normal;
}

void Card::ClearBomByPlayer() {
    Ref<Card> self(this);
    FlyWasteCardTo(this, [self](Card* w) {
        Card* bomb = self.get();
        // A second waste card that reached the bomb while the first was in the air pays nothing
        // and uncovers nothing twice.
        if (bomb && !bomb->isSolved) {
            auto* gc = GameController::Instance();
            bomb->UncoverBot();
            bomb->isSolved = true;
            gc->IncreaseWintreak();
            // The streak was raised just above, so the bomb is paid at the new value: a streak of
            // 3 becomes 4, and PayFor is given 4.
            bomb->PayOut(
                TableRules::PayFor(Types::SolvingType::Bom, gc->winTreak, gc->baseGoldReward, 0));
            CardController::Instance()->RemoveCardSolving(bomb);
            if (w) w->gameObject()->SetActive(false);
            bomb->FallBom(true);
        } else if (w) {
            w->gameObject()->SetActive(false);
        }
    });
}

// Unlike a clearing by the player, this neither raises the streak nor pays gold. Passing false
// leaves it to the caller to turn up a stack card if the waste is empty.
void Card::ClearBomByEffect() {
    UncoverBot();
    isSolved = true;
    CardController::Instance()->RemoveCardSolving(this);
    FallBom(false);
}

void Card::FallBom(bool tapWhenWasteEmpty) {
    platform::GameObject* go = gameObject();
    Ref<Card> self(this);
    Vec3 to = go->localPosition;
    to.y -= 1000;
    Tweens::LocalMove(go, to, 0.5f)->OnComplete([self, tapWhenWasteEmpty] {
        // Done before the bomb itself is tested, so the stack card is still turned up if the bomb
        // was destroyed while falling.
        if (tapWhenWasteEmpty) TapTopIfWasteEmptyAndStackNot();
        if (self) self->gameObject()->SetActive(false);
    });
    Tweens::LocalRotate(go, Vec3{go->localEulerAngles.x, go->localEulerAngles.y, 1080}, 0.5f,
                        RotateMode::BeyondFull);
}

// The kind has to change before the redraw: drawn as Normal, the card loses its overlay and its
// bomb marker, which also stops the count.
void Card::ConverToNormalCard() {
    solvingType = Types::SolvingType::Normal;
    CreateCardSolving();
}

// The rank images do not follow the number by themselves, so a change of number needs a redraw.
void Card::IncreaseNumber() {
    number = TableRules::Raise(number);
    CreateCardSolving();
}

void Card::DecreaseNumber() {
    number = TableRules::Lower(number);
    CreateCardSolving();
}

namespace {
void Lose() {
    auto* gc = GameController::Instance();
    // The level ends once; a second death signal in the same turn changes nothing.
    if (gc->gameState != Types::GameState::Endgame) gc->EndGame();
}
}  // namespace

// Takes one turn's step for a face-up rising or falling card; ReturnStackCard takes it back on
// undo. The new number is stored and drawn before a loss is declared, so the board shows the value
// that ended the level.
void Card::CheckUpAndDown() {
    if (!isFlip || !TableRules::RisesOrFalls(solvingType)) return;
    TableRules::Step step = TableRules::StepAtTurn(solvingType, number);
    number = step.number;
    CreateCardSolving();
    if (step.warns) SetFrontColor(Color::Rgb255(255, 0, 0));
    if (step.loses) Lose();
}

// IETwin calls this for both halves after raising the streak once, so the two are paid at the same
// streak. The card is taken out of play before it is destroyed, so the controller is not left
// listing a dead card.
void Card::SolvingTwin() {
    auto* gc = GameController::Instance();
    PayOut(TableRules::PayFor(solvingType, gc->winTreak, gc->baseGoldReward, 0));
    UncoverBot();
    isSolved = true;
    CardController::Instance()->RemoveCardSolving(this);
    platform::Destroy(gameObject());
}

void Card::ReturnFlip() {
    isSolved = false;
    isFlip = false;
    ShowFace(false);
    // A card revealed by See stays readable after an undo: its face is shown again although isFlip
    // remains false.
    if (isSee) See();
}

// Shows the face without setting isFlip, so CheckUpAndDown still passes over the card. The mark is
// set before the layout test and is thus remembered even when there is nothing to draw yet.
void Card::See() {
    isSee = true;
    if (!cardLayout) return;
    ShowFace(true);
    SetFrontColor(Color::Rgb255(0, 255, 5));
    using S = Types::SolvingType;
    // These two kinds have no overlay: Normal is plain, and Gold shows itself in its front art.
    ShowImage(cardLayout->cover, solvingType != S::Normal && solvingType != S::Gold);
}

}  // namespace nebrix
