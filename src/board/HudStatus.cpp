#include "board/HudStatus.h"

#include "board/GameController.h"

#include "platform/Describer.h"

#include <algorithm>
#include <cstdio>

namespace nebrix {

std::string HudStatus::ClockText(int seconds) {
    seconds = std::max(seconds, 0);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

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
        if (timeTxt) timeTxt->text = ClockText(shownTime_);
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
