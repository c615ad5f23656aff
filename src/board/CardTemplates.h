#pragma once

// The table's templates: a card, its visual parts, a rocket and an explosion.

#include "platform/Template.h"

namespace nebrix {

// Card sizes in canvas units.
inline constexpr float kCardWidth = 130;
inline constexpr float kCardHeight = 180;

platform::TemplatePtr MakeCardPrefab();
platform::TemplatePtr MakeCardLayoutPrefab();
platform::TemplatePtr MakeRocketPrefab();
platform::TemplatePtr MakeRocketExplosionPrefab();

}  // namespace nebrix
