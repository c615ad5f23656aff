#pragma once

// The state of one level apart from the cards: play state, clock, streak, the level's gold, the
// prices of extra stack cards and of undo, and the hint timer. Also runs the start of a level,
// the purchases of extra cards, and both ends of the level (the win sequence IEWin and EndGame).

#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/Math.h"
#include "platform/Routine.h"

#include <string_view>
#include <vector>

namespace nebrix {

class Card;

class GameController : public Singleton<GameController> {
    NEBRIX_CLASS(GameController)
public:
    Types::GameState gameState = Types::GameState::Playing;
    int timesAddMoreCard = 0;
    int baseGoldAddMoreCard = 500;
    int timesReturnCard = 0;
    int baseGoldReturnCard = 200;
    int winTreak = 0;
    int baseGoldReward = 10;
    int goldGetInGame = 0;
    int goldBonusGetInGame = 0;
    int timePlay = 0;
    float timeBetweenHint = 3;
    bool showingHint = false;
    float timeHintCount = 0;
    platform::Ref<Card> currentCardShowHint;
    bool isTutorial = false;

    void Start() override;
    void Update() override;
    double NextDeadline() const override;
    void Describe(platform::Describer& d) override;

    void ShowHint();
    void ResetHint();
    // The hint button and H: the timed hint's choice, shown now. Free, and it moves no figure.
    void ClickButtonHint();
    void ClickButtonAddMoreCard();
    void ClickButtonWatchAdsToGet10Card();
    void CallBackWatchAdsToGet10CardSuccess();
    void CallBackWatchAdsToGet10CardFaild();
    void EndGame();
    void IncreaseWintreak();
    void ResetWintreak();
    void IncreaseGoldGetInGame(int gold);
    void IncreaseGoldBonus(int gold);
    void ChangePlayerGold(int gold);

    // Called by the table when the board has just been emptied (gameState is already Endgame).
    void StartWinSequence();
    // Leaving the level while the stack bonus still counts: pays the rest and stores the win now,
    // so a player who goes Home early keeps the level. Does nothing when no win is under way.
    void SettleWin();

    static constexpr int kVideoCards = 10;
    // Cards earned by a video whose level was left before it closed; the next level adds them.
    static constexpr std::string_view kPendingVideoCards = "pending_video_cards";

    // The price of the next three extra cards.
    int PriceAddMoreCard() const { return baseGoldAddMoreCard * (timesAddMoreCard + 1); }

private:
    platform::Routine IEPlayClock();
    platform::Routine IEWin();
    void PayStackBonus(Card* card, bool animate);
    void FinishWin();
    platform::Routine IELose();
    platform::Routine IEPayPendingVideoCards();
    void WatchAdsConfirmed();

    // The win sequence's stack cards still to pay, top first; the sequence and SettleWin share it.
    std::vector<platform::Ref<Card>> winBonusLeft_;
    bool winUnderWay_ = false;
};

}  // namespace nebrix
