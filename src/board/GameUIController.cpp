/*
 * Switches the level's panels, buttons and effects on and off, and turns button presses into scene
 * loads or calls on the controllers. A panel's make call has to come before anything inside it is
 * touched: until then those references are empty, and SetShown passes over them silently. ShowWin
 * does more than display, as it also advances and stores the player's level. LoadHome and Replay
 * settle a running win before they load a scene.
 */
#include "board/GameUIController.h"

#include "board/AddMoreCard.h"
#include "board/CardController.h"
#include "board/GameController.h"
#include "board/GoldAdd.h"
#include "board/ReturnCard.h"
#include "board/BoosterHooks.h"
#include "foundation/PoolController.h"
#include "online/AnalystManager.h"
#include "online/PlatformGamesController.h"
#include "player/GameManager.h"
#include "player/PlayerData.h"

#include "platform/Describer.h"
#include "platform/SceneManager.h"

namespace nebrix {

namespace {
// An empty reference is ignored, and an object already in the wanted state is left alone, so
// repeated calls do not activate it again.
void SetShown(const platform::Ref<platform::GameObject>& obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

}  // namespace

// Only the report, the panel and the confetti depend on Endgame; the stars, the level step and the
// store happen on every call, so each call moves the player one level on.
void GameUIController::ShowWin(int star) {
    makeWinPopup();
    MPlayer& player = PlayerData::Instance()->player;
    if (GameController::Instance()->gameState == Types::GameState::Endgame) {
        // Reported before the increment below, so the number is that of the level just won.
        if (player.level <= 100 && AnalystManager::HasInstance())
            AnalystManager::Instance()->WinLevel(player.level);
        SetShown(winPopup, true);
        SetShown(fxConfeti, true);
    }
    // A star count above the list's size is cut off: 5 with three entries shows three. Zero or
    // less shows none.
    for (int i = 0; i < star && i < int(listStars.size()); ++i) SetShown(listStars[i], true);
    player.level += 1;
    // Tested after the increment, so it fires on winning level 9, when the level becomes 10.
    if (player.level == 10 && PlatformGamesController::HasInstance())
        PlatformGamesController::Instance()->CompleteLevel10();
    PlayerData::Instance()->SetPlayerData();
}

// Outside Endgame nothing is reported or built. The player's level stays as it is.
void GameUIController::ShowLose() {
    if (GameController::Instance()->gameState != Types::GameState::Endgame) return;
    const int level = PlayerData::Instance()->player.level;
    if (level <= 100 && AnalystManager::HasInstance()) AnalystManager::Instance()->LoseLevel(level);
    makeLosePopup();
    SetShown(losePopup, true);
}

void GameUIController::CreateGoldFx(int gold, platform::Vec3 position) {
    if (!goldfxPrefab) return;
    platform::GameObject* fx =
        PoolController::Instance()->GetGameObject(goldfxPrefab, {0, 0, 0}, {0, 0, 0});
    if (!fx) return;
    // The parent comes first because localPosition is relative to it. Position and scale are set
    // on every use, since a pooled object may still carry those of its last showing.
    if (fxParent) fx->SetParent(fxParent.get(), false);
    fx->localPosition = position;
    fx->localScale = {1, 1, 1};
    // Has to come last: SetGold starts the drift from the localPosition set above.
    if (auto* add = fx->GetComponent<GoldAdd>()) add->SetGold(gold);
}

void GameUIController::ShowTut() {
    SetShown(tutorialTxt, true);
}

void GameUIController::HiddenTut() {
    SetShown(tutorialTxt, false);
}

void GameUIController::OpenRewardBonus() {
    makeRewardBonus();
    SetShown(rewardBonusController, true);
}

void GameUIController::UpdateBoosterItem() {
    for (const auto& obj : boosterItems)
        if (obj) BoosterHooks::UpdateBoosterItem(*obj);
}

void GameUIController::UpdateBoosterCard() {
    for (const auto& obj : boosterCards)
        if (obj) BoosterHooks::UpdateBoosterCard(*obj);
}

void GameUIController::ClickButtonNext() {
    GameManager::Instance()->continuePlay = true;
    platform::LoadScene("Home");
}

void GameUIController::LoadHome() {
    if (GameController::HasInstance()) GameController::Instance()->SettleWin();
    GameManager::Instance()->continuePlay = false;
    platform::LoadScene("Home");
}

void GameUIController::Replay() {
    if (GameController::HasInstance()) GameController::Instance()->SettleWin();
    platform::LoadScene("Game");
}

// The panel and its tab exclude each other: opening hides the tab, closing the panel shows it.
void GameUIController::OpenOutOfMove() {
    makeOutOfMove();
    SetShown(outOfMoveTab, false);
    SetShown(outOfMove, true);
    // With the default base of 500, counts 0, 1 and 2 offer cards at 500, 1000 and 1500; from 3 on
    // the button is hidden.
    if (GameController::Instance()->timesAddMoreCard >= 3) {
        SetShown(buttonAddMoreCard, false);
    } else if (buttonAddMoreCard) {
        if (auto* display = buttonAddMoreCard->GetComponent<AddMoreCard>()) display->SetUp();
    }
}

void GameUIController::HidenOutOfMove() {
    SetShown(outOfMove, false);
    SetShown(outOfMoveTab, false);
}

void GameUIController::ClickCloseOutOfMove() {
    // Without this check, a close arriving while the panel is hidden would bring up the tab on its
    // own.
    if (!outOfMove || !outOfMove->activeSelf()) return;
    SetShown(outOfMove, false);
    SetShown(outOfMoveTab, true);
}

void GameUIController::OpenButtonReturn() {
    SetShown(buttonReturnCard, true);
    UpdateGoldReturnCard();
}

void GameUIController::UpdateGoldReturnCard() {
    platform::GameObject* button = buttonReturnCard.get();
    if (!button) return;
    ReturnCard* display = returnDisplay_.get();
    // The stored display is used only while it still sits on the current button; another button in
    // its place causes a new lookup.
    if (!display || display->gameObject() != button) {
        display = button->GetComponent<ReturnCard>();
        returnDisplay_ = display;
    }
    if (display) display->SetUp();
}

void GameUIController::HiddenButtonReturn() {
    SetShown(buttonReturnCard, false);
}

void GameUIController::ClickButtonReturn() {
    CardController::Instance()->ClickButtonReturn();
}

void GameUIController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, outOfMove, outOfMoveTab, buttonAddMoreCard, buttonReturnCard, winPopup,
                    losePopup, fxParent, tutorialTxt, rewardBonusController, fxConfeti);
    for (size_t i = 0; i < listStars.size(); ++i)
        d.Object("listStars[" + std::to_string(i) + "]", listStars[i]);
    d.Op("ShowWin", platform::Operation([this](const platform::CallArgs& a) {
             ShowWin(a.Int(0));
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, ShowLose);
    // Takes the gold, then optional x and y; a coordinate left out stays 0, as z does.
    d.Op("CreateGoldFx", platform::Operation([this](const platform::CallArgs& a) {
             platform::Vec3 at{};
             if (a.size() > 1) at.x = a.Float(1);
             if (a.size() > 2) at.y = a.Float(2);
             CreateGoldFx(a.Int(0), at);
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, ShowTut, HiddenTut, OpenRewardBonus, UpdateBoosterItem, UpdateBoosterCard,
               ClickButtonNext, LoadHome, Replay, OpenOutOfMove, HidenOutOfMove,
               ClickCloseOutOfMove, OpenButtonReturn, UpdateGoldReturnCard, HiddenButtonReturn,
               ClickButtonReturn);
}

}  // namespace nebrix
