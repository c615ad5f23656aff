#pragma once

namespace nebrix {

// Registers the "Game" scene (the card table of one level).
void RegisterGameScene();

}  // namespace nebrix
