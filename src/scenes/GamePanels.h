#pragma once

// The panels of the "Game" HUD: the win and lose panels with their figures and buttons, and the
// out-of-moves panel with its two offers.

#include "platform/GameObject.h"

namespace nebrix {

class GameUIController;

// Win and lose panels (each over a dimmed table), with their WinLose figures; sets
// ui->winPopup, losePopup and listStars.
void BuildWinLose(platform::GameObject* hud, GameUIController* ui);
// The out-of-moves panel at the lower right; sets ui->outOfMove and buttonAddMoreCard.
void BuildOutOfMove(platform::GameObject* hud, GameUIController* ui);

}  // namespace nebrix
