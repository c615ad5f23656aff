#pragma once

// Home's frame and level map, built into the scene's canvas.

#include "platform/GameObject.h"

namespace nebrix {

class HomeUIController;

// Counters, the player's name and picture, settings and the two columns of round buttons.
void BuildHomeFrame(platform::GameObject* canvas, HomeUIController* home);
// Twinkling stars over the sky, behind the map.
void BuildStarFx(platform::GameObject* canvas);
// The row of planets from assets/config/planets.json.
platform::GameObject* BuildLevelMap(platform::GameObject* canvas);

}  // namespace nebrix
