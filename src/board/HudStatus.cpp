/*
 * Polls GameController each frame and copies its clock and streak into two texts. The last values
 * handled are remembered, so Update calls Refresh only on a difference, while OnEnable forces both
 * to be written.
 */
#include "board/HudStatus.h"

#include "board/GameController.h"

#include "platform/ClockText.h"
#include "platform/Describer.h"

#include <charconv>

namespace nebrix {

void HudStatus::OnEnable() {
    if (GameController::HasInstance()) Refresh(*GameController::Instance(), true);
}

void HudStatus::Update() {
    if (!GameController::HasInstance()) return;
    const GameController& game = *GameController::Instance();
    // Most frames change neither figure.
    if (game.timePlay != shownTime_ || game.winTreak != shownStreak_) Refresh(game, false);
}

void HudStatus::Refresh(const GameController& game, bool force) {
    if (force || game.timePlay != shownTime_) {
        // Recorded even when the text is missing, so an unset text does not cause a Refresh every
        // frame.
        shownTime_ = game.timePlay;
        if (timeTxt) platform::WriteClockText(timeTxt->text, shownTime_);
    }
    if (force || game.winTreak != shownStreak_) {
        shownStreak_ = game.winTreak;
        if (streakTxt) {
            // Every play moves the streak: written into the text's own storage.
            char buf[16] = {'x'};
            // Digits go in after the 'x': a streak of 7 gives "x7".
            char* end = std::to_chars(buf + 1, buf + sizeof buf, shownStreak_).ptr;
            streakTxt->text.assign(buf, end);
        }
    }
}

void HudStatus::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, timeTxt, streakTxt);
}

}  // namespace nebrix
