#include "board/HudStatus.h"

#include "board/GameController.h"

#include "platform/ClockText.h"
#include "platform/Describer.h"

namespace nebrix {

void HudStatus::OnEnable() {
    Refresh(true);
}

void HudStatus::Update() {
    Refresh(false);
}

void HudStatus::Refresh(bool force) {
    if (!GameController::HasInstance()) return;
    const GameController* game = GameController::Instance();
    if (force || game->timePlay != shownTime_) {
        shownTime_ = game->timePlay;
        if (timeTxt) timeTxt->text = platform::ClockText(shownTime_);
    }
    if (force || game->winTreak != shownStreak_) {
        shownStreak_ = game->winTreak;
        if (streakTxt) streakTxt->text = "x" + std::to_string(shownStreak_);
    }
}

void HudStatus::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, timeTxt, streakTxt);
}

}  // namespace nebrix
