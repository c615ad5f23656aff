#include "board/Card.h"

#include "board/BomTimer.h"
#include "board/CardController.h"
#include "board/CardLayout.h"
#include "board/FxController.h"
#include "board/GameController.h"
#include "board/GameUIController.h"
#include "foundation/Extension.h"
#include "foundation/SoundManager.h"
#include "player/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/Tween.h"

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

void Show(const platform::Ref<platform::Image>& img, bool on) {
    if (img && img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
}

void HideWildFx() {
    if (FxController::HasInstance()) FxController::Instance()->HiddenWildFx();
}

}  // namespace

const std::string& Card::BackSprite(const CardController& cc) {
    static const std::string kNone;
    if (cc.listBackCard.empty()) return kNone;
    int back = PlayerData::HasInstance() ? PlayerData::Instance()->player.activeBackCard : 1;
    size_t i = back >= 1 ? static_cast<size_t>(back - 1) : 0;
    return cc.listBackCard[std::min(i, cc.listBackCard.size() - 1)];
}

void Card::Awake() {
    if (!hasInitState_) {
        auto* go = gameObject();
        initPosition = go->localPosition;
        initRotation = go->localEulerAngles;
        initParent = go->parent();
        hasInitState_ = true;
    }
    if (auto* img = gameObject()->GetComponent<platform::Image>())
        if (CardController::HasInstance()) img->sprite = BackSprite(*CardController::Instance());
}

void Card::Start() {
    for (auto& b : bot)
        if (b) ++b->top;
}

void Card::OnPointerClick() {
    Click();
}

void Card::Click() {
    Click(false);
}

void Card::Click(bool clickByFuncCard) {
    if (isSolved || !CardController::Instance()->canClickCard) return;
    if (cardType == Types::CardType::SOLVING) {
        // A board card that has not landed yet has no face to play.
        if (!cardLayout) return;
        ClickCardSolving(clickByFuncCard);
    } else {
        ClickCardStack();
    }
}

void Card::ClickCardSolving(bool clickByFuncCard) {
    if (!canClick) return;
    auto* gc = GameController::Instance();
    if (gc->isTutorial && GameUIController::HasInstance())
        GameUIController::Instance()->HiddenTut();
    gc->ResetHint();
    auto* pd = PlayerData::Instance();
    using S = Types::SolvingType;
    using Q = Types::QuestType;
    switch (solvingType) {
        case S::Normal:
            if (!CheckConditionSolving()) return;
            pd->UpdateQuest(Q::ClearCard, 1);
            // Suit quest, then colour quest; an unset suit counts for neither.
            if (int i = static_cast<int>(suit) - 1; i >= 0 && i < 4) {
                constexpr Q kSuitQuest[] = {Q::ClearSpadeCard, Q::ClearClubCard,
                                            Q::ClearDiamondCard, Q::ClearHeartCard};
                pd->UpdateQuest(kSuitQuest[i], 1);
                pd->UpdateQuest(i < 2 ? Q::ClearCardBlack : Q::ClearCardRed, 1);
            }
            SolvedCard();
            HideWildFx();
            UpdateResetButton();
            break;
        case S::Lock:
            if (!CheckConditionSolving()) return;
            UpdateResetButton();
            pd->UpdateQuest(Q::ClearLockCard, 1);
            if (clickByFuncCard) {
                if (cardLayout) Show(cardLayout->cover, false);
                canClickImmediately = false;
                solvingType = S::Normal;
            } else {
                OpenLockByPlayer();
            }
            break;
        case S::Bom:
            if (!CheckConditionSolving()) return;
            UpdateResetButton();
            pd->UpdateQuest(Q::ClearBomCard, 1);
            if (clickByFuncCard)
                ClearBomByEffect();
            else
                ClearBomByPlayer();
            break;
        case S::Up:
        case S::UpDeath:
            if (!CheckConditionSolving()) return;
            pd->UpdateQuest(Q::ClearUpCard, 1);
            SolvedCard();
            UpdateResetButton();
            HideWildFx();
            break;
        case S::Down:
        case S::DownDeath:
            if (!CheckConditionSolving()) return;
            pd->UpdateQuest(Q::ClearDownCard, 1);
            SolvedCard();
            HideWildFx();
            UpdateResetButton();
            break;
        case S::TwinOne:
        case S::TwinTwo: {
            // A face-down card is never playable, twins included.
            if (!isFlip) return;
            auto* cc = CardController::Instance();
            Card* partner = cc->FindCardTwin(this);
            if (!partner) {
                ClickFail();
                return;
            }
            cc->StartTwin(this, partner);
            UpdateResetButton();
            break;
        }
        case S::Gold:
            if (!CheckConditionSolving()) return;
            pd->UpdateQuest(Q::ClearCard, 1);
            SolvedCard();
            HideWildFx();
            UpdateResetButton();
            break;
        case S::Link:
            break;
    }
}

namespace {
bool RanksFit(int a, int b) {
    int d = a - b;
    return d == -12 || d == -1 || d == 1 || d == 12;
}
}  // namespace

bool Card::CheckConditionSolving() {
    if (!isFlip) return false;
    if (canClickImmediately) return true;
    Card* w = CardController::Instance()->WasteTop();
    if (!w) {
        ClickFail();
        return false;
    }
    if (RanksFit(number, w->number)) return true;
    if (w->funcType == Types::FuncType::Wild) return true;
    ClickFail();
    return false;
}

bool Card::CheckHint() const {
    // A card on its way off the board (swallowed by the black hole) is no move.
    if (!isFlip || isSolved) return false;
    if (canClickImmediately) return true;
    Card* w = CardController::Instance()->WasteTop();
    if (!w) return false;
    return RanksFit(number, w->number) || w->funcType == Types::FuncType::Wild;
}

void Card::UncoverBot() {
    for (auto& b : bot)
        if (b) b->DecreaseTop();
}

void Card::SolvedCard() {
    auto* cc = CardController::Instance();
    auto* gc = GameController::Instance();
    UncoverBot();
    canClickImmediately = false;
    isSolved = true;
    cc->RemoveCardSolving(this);
    cc->listCardsCompleted.push_back(this);
    cc->listLastCards.push_back(this);
    gc->IncreaseWintreak();
    int s = gc->winTreak;
    Vec3 pos = gameObject()->position();
    auto* ui = GameUIController::HasInstance() ? GameUIController::Instance() : nullptr;
    if (solvingType == Types::SolvingType::Gold) {
        int g = platform::Random::Range(500, 1000);
        if (ui) ui->CreateGoldFx(g + s, pos);
        gc->ChangePlayerGold(g + s);
        gc->IncreaseGoldBonus(s);
        gc->IncreaseGoldGetInGame(g);
    } else {
        int b = gc->baseGoldReward;
        if (ui) ui->CreateGoldFx(b + s, pos);
        gc->ChangePlayerGold(b + s);
        gc->IncreaseGoldBonus(s);
        gc->IncreaseGoldGetInGame(b);
    }
    if (cardLayout) Show(cardLayout->cover, false);
    if (cc->completeNode) gameObject()->SetParent(cc->completeNode.get());
    SetFrontColor(Color::White());
    Tweens::LocalJump(gameObject(), Vec3{0, 0, 0}, 5, 1, 0.5f)->SetEase(Ease::InOutSine);
    Tweens::LocalRotate(gameObject(), Vec3{0, 0, 1800}, 0.5f, RotateMode::BeyondFull);
}

void Card::DecreaseTop() {
    if (top <= 0) return;
    --top;
    if (top == 0) Flip();
}

void Card::ShowFace(bool faceUp) {
    if (!cardLayout) return;
    Show(cardLayout->front, faceUp);
    Show(cardLayout->back, !faceUp);
}

void Card::Flip() {
    isFlip = true;
    if (cardType == Types::CardType::STACK) {
        SetFrontColor(Color::White());
        ShowFace(true);
        return;
    }
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::ScaleX(gameObject(), 0.1f, 0.2f));
    seq->Append(Tweens::ScaleX(gameObject(), 1.f, 0.3f));
    Ref<Card> self(this);
    Extension::StartDelayAction(
        this,
        [self] {
            if (!self) return;
            self->SetFrontColor(Color::White());
            self->ShowFace(true);
        },
        0.2f);
}

void Card::Shake(SoundType::SoundName sound) {
    // A card already shaking keeps its one shake.
    if (!canClick) return;
    canClick = false;
    PlaySound(sound, 1);
    platform::GameObject* go = gameObject();
    Vec3 e = go->localEulerAngles;
    auto seq = Tweens::MakeSequence();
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

void Card::ShowHint() {
    if (!cardLayout || !cardLayout->hintObj || cardLayout->hintObj->activeSelf()) return;
    cardLayout->hintObj->SetActive(true);
    if (cardType != Types::CardType::SOLVING) return;
    Card* w = CardController::Instance()->WasteTop();
    if (!w || !cardLayout->hintTxt) return;
    int wn = w->number;
    std::string& txt = cardLayout->hintTxt->text;
    if (wn == 0 || wn == 1 || wn == 13 || wn == number)
        txt.clear();
    else if (wn > number)
        txt = std::to_string(wn) + "-1";
    else
        txt = std::to_string(wn) + "+1";
}

void Card::HiddenHint() {
    if (HintShown()) cardLayout->hintObj->SetActive(false);
}

void Card::UpdateResetButton() {
    using S = Types::SolvingType;
    auto* cc = CardController::Instance();
    switch (solvingType) {
        case S::Normal:
        case S::Up:
        case S::Down:
        case S::UpDeath:
        case S::DownDeath:
            cc->ShowButtonReturn();
            break;
        default:
            cc->ResetReturn();
            break;
    }
}

platform::Color Card::FrontColor() const {
    return cardLayout && cardLayout->front ? cardLayout->front->color : Color::White();
}

void Card::SetFrontColor(platform::Color c) {
    if (cardLayout && cardLayout->front) cardLayout->front->color = c;
    DrawFace();
}

int Card::BombSecondsLeft() const {
    if (!cardLayout || !cardLayout->bom || !cardLayout->bom->activeInHierarchy() ||
        !cardLayout->bomTimer)
        return -1;
    return cardLayout->bomTimer->timeToExplosion;
}

}  // namespace nebrix
