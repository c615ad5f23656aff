/*
 * Fills the panel's labels from the running game and the player's record. OnEnable reads both
 * singletons unchecked, so they must exist before the panel is shown, then hands the figures to
 * SetUp.
 */
#include "board/WinLose.h"

#include "board/GameController.h"
#include "player/PlayerData.h"

#include "platform/Describer.h"

#include <string>

namespace nebrix {

namespace {
// A label left unset is skipped, so a panel may carry just some of the five.
void SetText(const platform::Ref<platform::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

void WinLose::OnEnable() {
    const GameController* game = GameController::Instance();
    SetUp(PlayerData::Instance()->player.level, game->timePlay, game->goldGetInGame,
          game->goldBonusGetInGame);
}

void WinLose::SetUp(int level, int time, int gold, int goldBonus) {
    SetText(levelTxt, std::to_string(level));
    SetText(timeTxt, std::to_string(time) + "s");
    SetText(goldTxt, std::to_string(gold));
    SetText(goldBonusTxt, std::to_string(goldBonus));
    // The total is worked out here: 120 gold and 30 bonus show as 150.
    SetText(totalGoldTxt, std::to_string(gold + goldBonus));
}

void WinLose::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, levelTxt, timeTxt, goldTxt, goldBonusTxt, totalGoldTxt);
}

}  // namespace nebrix
