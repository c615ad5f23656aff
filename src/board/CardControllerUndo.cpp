// Undo of the last plain play, and the blow-off of a lost level.
#include "board/CardController.h"

#include "board/CardLayout.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/LoadingStackCard.h"
#include "foundation/SoundManager.h"
#include "player/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "foundation/PopupHooks.h"

#include <algorithm>

namespace nebrix {

using platform::Ease;
using platform::Ref;
using platform::RotateMode;
namespace Tweens = platform::Tweens;
using platform::Vec3;

namespace {
// The search runs from the back, so if a card were listed twice its latest entry would go. A
// reverse iterator's base() lies one element past the one it refers to, which is why it is
// advanced once before base() gives erase its position. A card that is not in the list leaves it
// unchanged.
void EraseLast(CardController::CardList& list, Card* card) {
    auto it = std::find(list.rbegin(), list.rend(), Ref<Card>(card));
    if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

// The lists change at once, but the card rejoins the board or the stack when its flight lands, in
// ReturnBoardCard or ReturnStackCard. Between the two it is in neither solvingCards nor
// stackCards, and the click hold keeps plays out of that gap.
void CardController::ClickButtonReturn() {
    auto* gc = GameController::Instance();
    if (gc->gameState == Types::GameState::Endgame || listCardsCompleted.empty() ||
        listLastCards.empty() || !canClickCard)
        return;
    // The price climbs with the undos already bought: with a base of 100 and two earlier undos it
    // is 100 * (2 + 1) = 300.
    int price = gc->baseGoldReturnCard * (gc->timesReturnCard + 1);
    auto* pd = PlayerData::Instance();
    if (pd->player.gold < price) {
        if (PopupHooks::HasRegistry()) PopupHooks::OpenPopup(PopupName::NOTENOUGHGOLD);
        return;
    }
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::ClickButton, 1);
    // Taken after the refusals above, so those returns have nothing to let go of. From here on,
    // each path has to release it.
    ClickGate::Hold hold = HoldClicks();
    ++gc->timesReturnCard;
    auto* ui = GameUIController::HasInstance() ? GameUIController::Instance() : nullptr;
    if (ui) ui->UpdateGoldReturnCard();
    Ref<Card> last = listLastCards.back();
    pd->ChangePlayerGold(-price, true);
    pd->SetPlayerData();
    if (!last) {
        // No flight starts for a missing card, so no landing callback would free the gate. It is
        // released here instead.
        listLastCards.pop_back();
        ReleaseClicks(hold);
        return;
    }
    Card* l = last.get();
    platform::GameObject* go = l->gameObject();
    if (l->cardType == Types::CardType::SOLVING) {
        listLastCards.pop_back();
        if (listLastCards.empty()) ResetReturn();
        EraseLast(listCardsCompleted, l);
        if (listCardsCompleted.size() < 2 && ui) ui->HiddenButtonReturn();
        if (l->initParent) go->SetParent(l->initParent.get());
        Vec3 to{l->initPosition.x, l->initPosition.y, 0};
        // The hold travels by value with the callback. If the card is gone on landing,
        // ReturnBoardCard gets null and still releases the hold.
        Tweens::LocalJump(go, to, 5, 1, 0.5f)->SetEase(Ease::InOutSine)->OnComplete([last, hold] {
            CardController::Instance()->ReturnBoardCard(last.get(), hold);
        });
        // The added 1800 degrees are five whole turns, so the card comes to rest looking as
        // initRotation has it.
        Tweens::LocalRotate(go, l->initRotation + Vec3{0, 0, 1800}, 0.5f, RotateMode::BeyondFull);
        return;
    }
    if (ui) ui->HidenOutOfMove();
    listLastCards.pop_back();
    EraseLast(listCardsCompleted, l);
    if (listLastCards.empty()) ResetReturn();
    if (listCardsCompleted.size() <= 1 && ui) ui->HiddenButtonReturn();
    // Turned before the flight, so the card travels back as an unplayed one.
    l->ReturnFlip();
    if (l->initParent) {
        go->SetParent(l->initParent.get());
        go->SetAsLastSibling();
    }
    // The card is pushed onto stackCards at landing, so back() is still the card it will lie on.
    // With an empty stack, the stack's own starting position is used.
    Vec3 to = LoadingStackCard::Instance()->initPostion;
    if (!stackCards.empty() && stackCards.back())
        to = stackCards.back()->gameObject()->localPosition;
    Tweens::LocalMove(go, to, 0.5f)->OnComplete([last, hold] {
        CardController::Instance()->ReturnStackCard(last.get(), hold);
    });
}

// The hold is released before the null check, or a card destroyed in flight would leave the table
// closed to taps.
void CardController::ReturnBoardCard(Card* card, ClickGate::Hold hold) {
    ReleaseClicks(hold);
    if (!card) return;
    solvingCards.push_back(card);
    card->isSolved = false;
    card->canClick = true;
    if (card->solvingType != Types::SolvingType::Normal && card->cardLayout)
        card->cardLayout->ShowCover(true);
    for (auto& c : card->bot) {
        if (!c) continue;
        // A card already on the waste pile keeps its face; only the cover comes back.
        if (c->isFlip && !c->isSolved) c->ReturnFlip();
        // Reverses the uncovering that the play did: a neighbour with top at 0 goes back to 1 and,
        // if it was face up on the board, is turned down first.
        ++c->top;
    }
}

void CardController::ReturnStackCard(Card* card, ClickGate::Hold hold) {
    ReleaseClicks(hold);
    if (!card) return;
    LoadingStackCard::Instance()->MoveReturnCardStack();
    stackCards.push_back(card);
    // One step back, with a redraw but without the warning or the loss.
    for (auto& c : solvingCards) {
        // The same filter as in Card::CheckUpAndDown: face-down cards and other kinds take no step
        // at a turn, so they have none to give back.
        if (!c || !c->isFlip || !TableRules::RisesOrFalls(c->solvingType)) continue;
        c->number = TableRules::StepBack(c->solvingType, c->number);
        c->CreateCardSolving();
    }
}

// Waste and board cards fly up, each with its own random time and spin, and are then deactivated.
// Both lists keep their entries.
void CardController::UpCardLose() {
    auto blow = [](const Ref<Card>& c) {
        if (!c) return;
        platform::GameObject* go = c->gameObject();
        float d = platform::Random::Range(1.f, 2.f);
        int angle = platform::Random::Range(-360, 360);
        Ref<platform::GameObject> r(go);
        Tweens::LocalMove(go, go->localPosition + Vec3{0, 1000, 0}, d)->OnComplete([r] {
            if (r) r->SetActive(false);
        });
        Tweens::LocalRotate(
            go, Vec3{go->localEulerAngles.x, go->localEulerAngles.y, static_cast<float>(angle)}, d,
            RotateMode::BeyondFull);
    };
    for (const auto& c : listCardsCompleted) blow(c);
    for (const auto& c : solvingCards) blow(c);
}

}  // namespace nebrix
