/*
 * Runs one level from start to win or loss. Start sets up the hint delay, the play clock and cards
 * owed from an earlier video; Update then shows a hint after enough idle time. Gold paid or earned
 * here goes through ChangePlayerGold. A loss goes from EndGame to IELose. A win goes from
 * StartWinSequence to IEWin, which pays for the cards left in the stack one by one, and ends in
 * FinishWin; SettleWin pays the rest at once. Both ways share winBonusLeft_ and winUnderWay_, so
 * the win is closed once.
 */
#include "board/GameController.h"
#include "player/PlayerStats.h"

#include <algorithm>
#include <limits>

#include "ads/AdsManager.h"
#include "board/Card.h"
#include "board/CardController.h"
#include "board/GameUIController.h"
#include "board/BoosterHooks.h"
#include "foundation/SoundManager.h"
#include "online/AnalystManager.h"
#include "player/PlayerData.h"
#include "foundation/PopupHooks.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <algorithm>

namespace nebrix {

using platform::Ref;
using platform::Wait;

void GameController::Start() {
    MPlayer& player = PlayerData::Instance()->player;
    if (player.level == 1) {
        timeBetweenHint = 1;
        isTutorial = true;
        GameUIController::Instance()->ShowTut();
        ShowHint();
    }
    // Levels 1 and 2 both get the short delay; the tutorial above is for level 1 alone.
    if (player.level < 3) timeBetweenHint = 1;
    StartRoutine(IEPlayClock());
    PlayerStats::RecordStart(player.level);
    // The booster is spent here, so it serves one level. Doubling baseGoldReward also doubles the
    // stack bonus of a win: a reward of 10 pays 20 a card.
    if (player.isUseDouble) {
        player.isUseDouble = false;
        BoosterHooks::ShowIconBoosterDouble();
        baseGoldReward *= 2;
    }
    if (AdsManager::HasInstance()) AdsManager::Instance()->ShowInterAds([] {}, [] {});
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayMusicGame(0.5f);
    if (platform::Prefs::GetInt(kPendingVideoCards) > 0) StartRoutine(IEPayPendingVideoCards());
}

platform::Routine GameController::IEPayPendingVideoCards() {
    // After the deal, once the first stack card lies on the waste pile.
    CardController* table = CardController::Instance();
    co_await platform::WaitUntil([table] { return !table->listCardsCompleted.empty(); });
    // Read again after the wait, so cards added meanwhile count too. The key is deleted before the
    // cards are handed out, so they are not paid twice.
    const int cards = platform::Prefs::GetInt(kPendingVideoCards);
    platform::Prefs::DeleteKey(kPendingVideoCards);
    if (cards > 0 && gameState != Types::GameState::Endgame) table->AddMoreCardToStack(cards);
}

void GameController::Update() {
    timeHintCount += platform::Time::deltaTime;
    if (timeHintCount >= timeBetweenHint && !showingHint) ShowHint();
}

// Seconds until Update would next show a hint: with a delay of 1 and 0.4 gone it is 0.6, and 0
// once overdue. While a hint shows there is nothing to wait for, hence infinity.
double GameController::NextDeadline() const {
    if (showingHint) return std::numeric_limits<double>::infinity();
    return std::max(0.0, static_cast<double>(timeBetweenHint - timeHintCount));
}

// Counts whole seconds. The state is tested after the wait, so the second in which the level was
// lost is not added.
platform::Routine GameController::IEPlayClock() {
    while (true) {
        co_await Wait(1.f);
        if (gameState == Types::GameState::Endgame) co_return;
        ++timePlay;
    }
}

// Points at the first board card that can be played, or else at the top of the stack. If neither
// exists showingHint stays false, and Update tries again on its next call.
void GameController::ShowHint() {
    CardController* table = CardController::Instance();
    for (const auto& ref : table->solvingCards) {
        Card* card = ref.get();
        if (card && card->CheckHint()) {
            currentCardShowHint = card;
            card->ShowHint();
            showingHint = true;
            return;
        }
    }
    if (!table->stackCards.empty()) {
        if (Card* top = table->stackCards.back().get()) {
            currentCardShowHint = top;
            top->ShowHint();
            showingHint = true;
        }
    }
}

// The idle time starts again even when no hint was showing, so a tap on the stack puts the next
// hint off. The card is tested because it may be gone by now.
void GameController::ResetHint() {
    if (showingHint) {
        if (Card* card = currentCardShowHint.get()) card->HiddenHint();
        showingHint = false;
    }
    timeHintCount = 0;
}

void GameController::ClickButtonHint() {
    if (gameState != Types::GameState::Playing) return;
    // The last hint may point at a card already played or a stack that has changed since.
    ResetHint();
    ShowHint();
}

void GameController::ClickButtonAddMoreCard() {
    // Read before timesAddMoreCard goes up, so the price checked is the price paid.
    int price = PriceAddMoreCard();
    if (PlayerData::Instance()->player.gold < price) {
        PopupHooks::OpenPopup(PopupName::NOTENOUGHGOLD);
        return;
    }
    // At most three purchases a level; FinishWin takes a star for each of the first two.
    if (timesAddMoreCard >= 3) return;
    ++timesAddMoreCard;
    ChangePlayerGold(-price);
    GameUIController::Instance()->CreateGoldFx(-price, {0, 0, 0});
    CardController::Instance()->AddMoreCardToStack(3);
}

void GameController::ClickButtonWatchAdsToGet10Card() {
    // The Ref lets a late answer be ignored if the level is gone by then.
    Ref<GameController> self(this);
    PopupHooks::ShowPopupConfirm(
        [self] {
            if (self) self->WatchAdsConfirmed();
        },
        ConfirmType::WATCHADS, "Watch a video for 10 more cards?");
}

void GameController::WatchAdsConfirmed() {
    LogAnalytics(AdsEvent::AdsRewardMoreCardClick);
    if (!AdsManager::HasInstance()) return;
    Ref<GameController> self(this);
    AdsManager::Instance()->ShowRewardVideoAds(
        [self] {
            if (self) {
                self->CallBackWatchAdsToGet10CardSuccess();
                return;
            }
            // The level was left while the video played: the cards wait for the next level.
            LogAnalytics(AdsEvent::AdsRewardMoreCardSuccess);
            // Added to what already waits, so two videos that end this way keep both rewards.
            // Start pays them out in a later level.
            platform::Prefs::SetInt(kPendingVideoCards,
                                    platform::Prefs::GetInt(kPendingVideoCards) + kVideoCards);
        },
        [self] {
            if (self) self->CallBackWatchAdsToGet10CardFaild();
        });
}

void GameController::CallBackWatchAdsToGet10CardSuccess() {
    LogAnalytics(AdsEvent::AdsRewardMoreCardSuccess);
    CardController::Instance()->AddMoreCardToStack(kVideoCards);
}

void GameController::CallBackWatchAdsToGet10CardFaild() {
    platform::Debug::Log("GameController: the video for 10 cards failed");
}

void GameController::EndGame() {
    // A level ends once: a second loss signal (two bombs in one second, a death card during the
    // win) must not blow the cards off again or put the lose panel over the win panel.
    if (gameState == Types::GameState::Endgame) return;
    // Set before the steps below, so a further call made from within them returns at the test
    // above.
    gameState = Types::GameState::Endgame;
    PlayerStats::RecordLoss(PlayerData::Instance()->player.level, timePlay,
                            goldGetInGame + goldBonusGetInGame);
    CardController::Instance()->UpCardLose();
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::FaildGame, 1.f);
    StartRoutine(IELose());
}

platform::Routine GameController::IELose() {
    co_await Wait(1.5f);
    GameUIController::Instance()->ShowLose();
}

void GameController::IncreaseWintreak() {
    ++winTreak;
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayWinTreak(winTreak, 1.f);
}

void GameController::ResetWintreak() {
    winTreak = 0;
}

void GameController::IncreaseGoldGetInGame(int gold) {
    goldGetInGame += gold;
}

void GameController::IncreaseGoldBonus(int gold) {
    goldBonusGetInGame += gold;
}

void GameController::ChangePlayerGold(int gold) {
    PlayerData* data = PlayerData::Instance();
    // The quest counter first, so one save holds both and the gold event follows it.
    data->UpdateQuest(Types::QuestType::EarnGold, gold);
    data->ChangePlayerGold(gold, true);
}

void GameController::StartWinSequence() {
    StartRoutine(IEWin());
}

// Pays the bonus card by card, 0.3 s apart, so 5 cards take 1.5 s. SettleWin may finish the win
// during a wait, which is why winUnderWay_ is tested again after it and before FinishWin.
platform::Routine GameController::IEWin() {
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::Win, 1.f);
    CardController* table = CardController::Instance();
    // The stack bonus walks a copy: the cards stay in stackCards.
    winBonusLeft_.assign(table->stackCards.rbegin(), table->stackCards.rend());
    winUnderWay_ = true;
    // The board was emptied inside the last card's clearing, before that card's gold was paid;
    // with no stack bonus to wait for, the panel would miss it. One frame lets the clearing end.
    if (winBonusLeft_.empty()) co_await platform::NextFrame();
    while (winUnderWay_ && !winBonusLeft_.empty()) {
        co_await Wait(0.3f);
        if (!winUnderWay_) co_return;  // settled meanwhile
        platform::Ref<Card> card = winBonusLeft_.front();
        // Taken off the list before it is paid, so SettleWin cannot pay for this card again.
        winBonusLeft_.erase(winBonusLeft_.begin());
        PayStackBonus(card.get(), true);
    }
    if (winUnderWay_) FinishWin();
}

// Pays one card's reward, as player gold and as bonus for the statistics. With `animate` the card
// also slides down 5 units in 0.5 s and is then hidden; without it the card stays as it is. A card
// already gone pays nothing.
void GameController::PayStackBonus(Card* card, bool animate) {
    if (!card) return;
    platform::GameObject* obj = card->gameObject();
    if (animate) GameUIController::Instance()->CreateGoldFx(baseGoldReward, obj->position());
    ChangePlayerGold(baseGoldReward);
    IncreaseGoldBonus(baseGoldReward);
    if (!animate) return;
    platform::Vec3 to = obj->localPosition;
    to.y -= 5;
    platform::Ref<platform::GameObject> target(obj);
    platform::Tweens::LocalMove(obj, to, 0.5f)->OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

// Ends the bonus early without losing gold: with 5 cards and 2 paid, the other 3 are paid here.
// Outside a running win it does nothing.
void GameController::SettleWin() {
    if (!winUnderWay_) return;
    for (const platform::Ref<Card>& card : winBonusLeft_) PayStackBonus(card.get(), false);
    winBonusLeft_.clear();
    FinishWin();
}

void GameController::FinishWin() {
    // Cleared first, so that neither IEWin nor SettleWin can finish the same win again.
    winUnderWay_ = false;
    // No purchase gives 3 stars, one gives 2, two give 1; three would give 0 and are raised to 1.
    int stars = std::clamp(3 - timesAddMoreCard, 1, 3);
    PlayerData* data = PlayerData::Instance();
    GameUIController* ui = GameUIController::Instance();
    // Counted before the level is raised, so the win belongs to the level just played.
    PlayerStats::RecordWin(data->player.level, timePlay, stars, goldGetInGame + goldBonusGetInGame);
    data->ChangePlayerStar(stars, true);
    // Levels 5, 10, 15 and so on open the bonus as well, before the win panel.
    if (data->player.level % 5 == 0) ui->OpenRewardBonus();
    ui->ShowWin(stars);
}

void GameController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, gameState, timesAddMoreCard, baseGoldAddMoreCard, timesReturnCard,
                    baseGoldReturnCard, winTreak, baseGoldReward, goldGetInGame, goldBonusGetInGame,
                    timePlay, timeBetweenHint, showingHint, timeHintCount, isTutorial);
    NEBRIX_OPS(d, ShowHint, ResetHint, ClickButtonHint, ClickButtonAddMoreCard,
               ClickButtonWatchAdsToGet10Card, CallBackWatchAdsToGet10CardSuccess,
               CallBackWatchAdsToGet10CardFaild, EndGame, IncreaseWintreak, ResetWintreak);
    // Registered apart from the list above because it takes an argument, the amount; it gives back
    // an empty result.
    d.Op("ChangePlayerGold", platform::Operation([this](const platform::CallArgs& a) {
             ChangePlayerGold(a.Int(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
