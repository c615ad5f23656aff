/*
 * Handles a card in play: clicks, clearing, turning, shaking, hints and changes of kind. A click
 * on a board card is judged by the TableRules entry for its kind, where needed against the top
 * card of the waste, and then clears it, opens a lock, clears a bomb or pairs twins; stack cards
 * pass to StackTurn. Clearing a card uncovers the ones in bot, which may then turn over. The lists
 * and the switch that closes the table to clicks are shared through CardController, streak and
 * gold through GameController.
 */
#include "board/Card.h"

#include "board/BomTimer.h"
#include "board/CardController.h"
#include "board/CardLayout.h"
#include "board/CardPainter.h"
#include "board/FxController.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "board/LockAndBomb.h"
#include "board/StackTurn.h"
#include "foundation/Extension.h"
#include "foundation/SoundManager.h"
#include "player/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/Tween.h"

#include <optional>

namespace nebrix {

using platform::Color;
using platform::Ease;
using platform::Ref;
using platform::RotateMode;
namespace Tweens = platform::Tweens;
using platform::Vec3;

namespace {

void PlaySound(SoundType::SoundName name, float volume) {
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlaySound(name, volume);
}

// Touches the object only when its state really changes.
void Show(const platform::Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

void HideWildFx() {
    if (FxController::HasInstance()) FxController::Instance()->HiddenWildFx();
}

}  // namespace

void Card::CreateCardLayout() {
    CardPainter::MakeLayout(*this);
}
void Card::CreateCardSolving() {
    CardPainter::DrawSolving(*this);
}
void Card::CreateCardStack() {
    CardPainter::DrawStack(*this);
}
void Card::DrawFace() {
    CardPainter::DrawFace(*this);
}

void Card::Awake() {
    // The starting place is recorded once, so a later call cannot overwrite it with a place the
    // card has moved to.
    if (!hasInitState_) {
        auto* go = gameObject();
        initPosition = go->localPosition;
        initRotation = go->localEulerAngles;
        initParent = go->parent();
        hasInitState_ = true;
    }
    if (auto* img = gameObject()->GetComponent<platform::Image>())
        if (CardController::HasInstance())
            img->sprite = CardPainter::BackSprite(*CardController::Instance());
}

// Each card counts itself into the top of the cards in its bot list. UncoverBot takes that back
// when this card is cleared, so the two must stay paired.
void Card::Start() {
    for (auto& b : bot)
        if (b) ++b->top;
}

void Card::OnPointerClick() {
    Click();
}

void Card::Click() {
    // A click by the player. The flag is true for a click made by a function card, which picks the
    // ByEffect form for locks and bombs.
    Click(false);
}

void Card::Click(bool clickByFuncCard) {
    // canClickCard closes the whole table, while canClick further on concerns this card alone.
    if (isSolved || !CardController::Instance()->canClickCard) return;
    if (cardType == Types::CardType::SOLVING) {
        // A board card that has not landed yet has no face to play.
        if (!cardLayout) return;
        ClickCardSolving(clickByFuncCard);
    } else {
        ClickCardStack();
    }
}

// Plays a board card in a fixed order: hints go away, the rule of its kind is looked up, the rank
// is checked, and only an accepted play reaches quests, outcome and undo button.
void Card::ClickCardSolving(bool clickByFuncCard) {
    // False while the card shakes.
    if (!canClick) return;
    auto* gc = GameController::Instance();
    if (gc->isTutorial && GameUIController::HasInstance())
        GameUIController::Instance()->HiddenTut();
    gc->ResetHint();
    using O = TableRules::Outcome;
    const TableRules::PlayRule& rule = TableRules::PlayOf(solvingType);
    if (rule.outcome == O::Nothing) return;
    // A refusal ends here; CheckConditionSolving has already shaken the card where the verdict
    // asks for it.
    if (rule.rankRule && !CheckConditionSolving()) return;
    // Twins leave before the quests and the undo button, since whether the play counts depends on
    // finding a partner.
    if (rule.outcome == O::Twin) {
        PlayTwin();
        return;
    }
    // UpdateResetButton goes by solvingType at the moment of the call, so it matters whether it
    // runs before or after the outcome; the rule chooses one of the two.
    if (rule.undoFirst) UpdateResetButton();
    for (Types::QuestType q : TableRules::QuestsOf(solvingType, suit))
        PlayerData::Instance()->UpdateQuest(q, 1);
    switch (rule.outcome) {
        case O::Clear:
            SolvedCard();
            break;
        case O::OpenLock:
            if (clickByFuncCard)
                LockAndBomb::OpenByEffect(*this);
            else
                LockAndBomb::OpenByPlayer(*this);
            break;
        case O::ClearBom:
            if (clickByFuncCard)
                LockAndBomb::ClearByEffect(*this);
            else
                LockAndBomb::ClearByPlayer(*this);
            break;
        default:
            break;
    }
    if (rule.hidesWildFx) HideWildFx();
    if (!rule.undoFirst) UpdateResetButton();
}

void Card::PlayTwin() {
    // A face-down card is never playable, twins included.
    if (!isFlip) return;
    auto* cc = CardController::Instance();
    // Without a partner the click counts as a wrong one and the card shakes.
    Card* partner = cc->FindCardTwin(this);
    if (!partner) {
        ClickFail();
        return;
    }
    cc->StartTwin(this, partner);
    UpdateResetButton();
}

namespace {
// A copy of the waste's top card, or none when the waste is empty; the rules then receive a null
// pointer.
std::optional<TableCard> WasteTopCard() {
    Card* w = CardController::Instance()->WasteTop();
    if (!w) return std::nullopt;
    return w->AsTableCard();
}
}  // namespace

bool Card::CheckConditionSolving() {
    std::optional<TableCard> w = WasteTopCard();
    TableRules::Verdict v = TableRules::Judge(AsTableCard(), w ? &*w : nullptr);
    if (TableRules::ShakesOnFail(v)) ClickFail();
    return TableRules::Accepts(v);
}

// Asks the rules whether the card fits but never shakes it, so looking for hints leaves the table
// as it is.
bool Card::CheckHint() const {
    std::optional<TableCard> w = WasteTopCard();
    return TableRules::Fits(AsTableCard(), w ? &*w : nullptr);
}

void Card::UncoverBot() {
    for (auto& b : bot)
        if (b) b->DecreaseTop();
}

// Takes the card off the board: uncovers the cards below, moves it to the completed lists, raises
// the streak, pays, and sends it spinning to the completed pile.
void Card::SolvedCard() {
    auto* cc = CardController::Instance();
    auto* gc = GameController::Instance();
    UncoverBot();
    canClickImmediately = false;
    isSolved = true;
    cc->RemoveCardSolving(this);
    cc->listCardsCompleted.push_back(this);
    cc->listLastCards.push_back(this);
    // Raised before the payment, so the reward is worked out with this card already in the streak.
    gc->IncreaseWintreak();
    bool gold = solvingType == Types::SolvingType::Gold;
    // Only a gold card draws a random amount; the others pass 0.
    int draw = gold ? platform::Random::Range(TableRules::kGoldMin, TableRules::kGoldEnd) : 0;
    PayOut(TableRules::PayFor(solvingType, gc->winTreak, gc->baseGoldReward, draw));
    if (cardLayout) Show(cardLayout->cover, false);
    // The jump ends at the parent's origin, so the new parent must be set first or the card would
    // land at the origin of the old one.
    if (cc->completeNode) gameObject()->SetParent(cc->completeNode.get());
    SetFrontColor(Color::White());
    Tweens::LocalJump(gameObject(), Vec3{0, 0, 0}, 5, 1, 0.5f)->SetEase(Ease::InOutSine);
    // 1800 degrees are five full turns, within the same half second as the jump.
    Tweens::LocalRotate(gameObject(), Vec3{0, 0, 1800}, 0.5f, RotateMode::BeyondFull);
}

void Card::DecreaseTop() {
    if (TableRules::LoseCover(top)) Flip();
}

// The credit is both shown as flying gold and added to the player's gold; the other two amounts go
// to counters of their own.
void Card::PayOut(const TableRules::Pay& pay) {
    auto* gc = GameController::Instance();
    if (GameUIController::HasInstance())
        GameUIController::Instance()->CreateGoldFx(pay.credit, gameObject()->position());
    gc->ChangePlayerGold(pay.credit);
    gc->IncreaseGoldBonus(pay.bonus);
    gc->IncreaseGoldGetInGame(pay.inGame);
}

void Card::ShowFace(bool faceUp) {
    if (!cardLayout) return;
    // Made before it is shown, because Show passes over an image that does not exist.
    if (faceUp) cardLayout->MakeFront();
    Show(cardLayout->front, faceUp);
    Show(cardLayout->back, !faceUp);
}

// isFlip is set at once, so the card counts as face up while the turn is still running. A stack
// card shows its face without this animation.
void Card::Flip() {
    isFlip = true;
    if (cardType == Types::CardType::STACK) {
        SetFrontColor(Color::White());
        ShowFace(true);
        return;
    }
    auto seq = Tweens::MakeSequence();
    // The card narrows to a tenth of its width in 0.2 seconds and widens again in 0.3. The delay
    // below has to match the first part, so that the face changes at the narrowest point.
    seq->Append(Tweens::ScaleX(gameObject(), 0.1f, 0.2f));
    seq->Append(Tweens::ScaleX(gameObject(), 1.f, 0.3f));
    Ref<Card> self(this);
    Extension::StartDelayAction(
        this,
        [self] {
            // The card may have been destroyed during the delay.
            if (!self) return;
            self->SetFrontColor(Color::White());
            self->ShowFace(true);
        },
        0.2f);
}

void Card::Shake(SoundType::SoundName sound) {
    // A card already shaking keeps its one shake.
    if (!canClick) return;
    // Closes the card to clicks until the sequence completes.
    canClick = false;
    PlaySound(sound, 1);
    platform::GameObject* go = gameObject();
    Vec3 e = go->localEulerAngles;
    auto seq = Tweens::MakeSequence();
    // Offsets from the starting angle, not from the previous step. The closing 0 brings the card
    // back exactly, after seven steps of 0.1 seconds.
    const float steps[] = {-10, 10, -5, 5, -3, 3, 0};
    for (float a : steps) seq->Append(Tweens::LocalRotate(go, Vec3{e.x, e.y, e.z + a}, 0.1f));
    Ref<Card> self(this);
    seq->OnComplete([self] {
        if (self) self->canClick = true;
    });
}

void Card::ClickFail() {
    Shake(SoundType::SoundName::WrongCard);
}
void Card::Miss() {
    Shake(SoundType::SoundName::MissingCard);
}

bool Card::HintShown() const {
    return cardLayout && cardLayout->hintObj && cardLayout->hintObj->activeSelf();
}

std::string Card::HintText() const {
    return cardLayout && cardLayout->hintTxt ? cardLayout->hintTxt->text : std::string();
}

// Shows the marker and, for a board card, the sum that leads to it from the waste. A marker
// already showing keeps its text.
void Card::ShowHint() {
    if (!cardLayout) return;
    platform::GameObject* marker = cardLayout->MakeHint();
    if (marker->activeSelf()) return;
    marker->SetActive(true);
    platform::Text* label = cardLayout->hintTxt.get();
    if (!label) return;
    // Only board cards are compared with the waste; a stack card's hint has no sum.
    Card* w =
        cardType == Types::CardType::SOLVING ? CardController::Instance()->WasteTop() : nullptr;
    if (w) {
        int wn = w->number;
        std::string& txt = label->text;
        // The text starts from the waste's number: a 7 there gives "7-1" on a 6 and "7+1" on an 8.
        // For 0, 1, 13 or an equal number it stays empty.
        if (wn == 0 || wn == 1 || wn == 13 || wn == number)
            txt.clear();
        else if (wn > number)
            txt = std::to_string(wn) + "-1";
        else
            txt = std::to_string(wn) + "+1";
    }
    // The tag is only a plate for the text: without text it would be a bare blot on the card
    // (Ace and King hints, the stack's hint).
    platform::GameObject* tag = label->gameObject()->parent();
    // Without a waste card the label may still hold old text, so w is tested too.
    bool hasText = w && !label->text.empty();
    // The parent can be the marker itself, and switching that off would hide the whole hint.
    if (tag && tag != cardLayout->hintObj.get() && tag->activeSelf() != hasText)
        tag->SetActive(hasText);
}

void Card::HiddenHint() {
    if (HintShown()) cardLayout->hintObj->SetActive(false);
}

// Goes by the card's present kind: one that keeps undo shows the return button, any other resets
// it.
void Card::UpdateResetButton() {
    auto* cc = CardController::Instance();
    if (TableRules::PlayOf(solvingType).keepsUndo)
        cc->ShowButtonReturn();
    else
        cc->ResetReturn();
}

platform::Color Card::FrontColor() const {
    return cardLayout ? cardLayout->FrontColor() : Color::White();
}

void Card::SetFrontColor(platform::Color c) {
    if (cardLayout) cardLayout->SetFrontColor(c);
    DrawFace();
}

// Gives -1 when no bomb is showing, so callers can tell that from a count.
int Card::BombSecondsLeft() const {
    if (!cardLayout || !cardLayout->bom || !cardLayout->bom->activeInHierarchy() ||
        !cardLayout->bomTimer)
        return -1;
    return cardLayout->bomTimer->timeToExplosion;
}

// --- Stack cards ------------------------------------------------------------------------------

void Card::OnDisable() {
    // A turning stopped half-way (its object hidden) must not keep the table closed for ever.
    if (turnHold_ && CardController::HasInstance())
        CardController::Instance()->ReleaseClicks(turnHold_);
}

void Card::ClickCardStack() {
    StackTurn::Tap(*this);
}
void Card::ClickCardFunc() {
    StackTurn::Land(*this);
}
void Card::ChangeFuncType() {
    StackTurn::Substitute(*this);
}

// This and the next three turn a stack card into a given function card. The type is set before the
// redraw, which receives only the card.
void Card::ChangeStackToFuncStopUpDown() {
    funcType = Types::FuncType::Stop;
    CreateCardStack();
}
void Card::ChangeStackToFuncClearBomb() {
    funcType = Types::FuncType::RemoveBom;
    CreateCardStack();
}
void Card::ChangeStackToFuncUnlock() {
    funcType = Types::FuncType::Unlock;
    CreateCardStack();
}
void Card::ChangeStackCardToFunAddThree() {
    funcType = Types::FuncType::AddThree;
    CreateCardStack();
}

// --- Special kinds ----------------------------------------------------------------------------

void Card::ConverToNormalCard() {
    solvingType = Types::SolvingType::Normal;
    CreateCardSolving();
}

void Card::IncreaseNumber() {
    // The number is stored before the redraw, so the face is drawn from the new value.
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

// One step for a rising or falling card. Those still face down wait, as do all other kinds.
void Card::CheckUpAndDown() {
    if (!isFlip || !TableRules::RisesOrFalls(solvingType)) return;
    TableRules::Step step = TableRules::StepAtTurn(solvingType, number);
    number = step.number;
    CreateCardSolving();
    // The warning red goes on after the redraw with the new number, and a loss is handled last.
    if (step.warns) SetFrontColor(Color::Rgb255(255, 0, 0));
    if (step.loses) Lose();
}

// Clears one card of a pair. Unlike SolvedCard it leaves the streak and the completed lists alone
// and destroys the object.
void Card::SolvingTwin() {
    auto* gc = GameController::Instance();
    PayOut(TableRules::PayFor(solvingType, gc->winTreak, gc->baseGoldReward, 0));
    UncoverBot();
    isSolved = true;
    CardController::Instance()->RemoveCardSolving(this);
    // Comes last, because the payment above still needs the object's position.
    platform::Destroy(gameObject());
}

// Puts the card back to unsolved and face down. One that had been revealed by See is shown again,
// since isSee outlasts the return.
void Card::ReturnFlip() {
    isSolved = false;
    isFlip = false;
    ShowFace(false);
    if (isSee) See();
}

// Reveals the face in green without setting isFlip, so the card still counts as face down for the
// rules. isSee is kept even when there is no layout yet.
void Card::See() {
    isSee = true;
    if (!cardLayout) return;
    ShowFace(true);
    SetFrontColor(Color::Rgb255(0, 255, 5));
    using S = Types::SolvingType;
    // Kinds other than Normal and Gold also show their cover.
    cardLayout->ShowCover(solvingType != S::Normal && solvingType != S::Gold);
}

}  // namespace nebrix
