#pragma once

// The table's templates: a card, its visual parts, a rocket and an explosion.

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace nebrix {

// Card sizes in canvas units.
inline constexpr float kCardWidth = 130;
inline constexpr float kCardHeight = 180;

// A card part's picture or bold label on `go`, sized to it.
platform::Image* AddCardImage(platform::GameObject* go, const char* sprite, platform::Vec2 size);
platform::Text* AddCardText(platform::GameObject* go, platform::Vec2 size, float fontSize);

platform::TemplatePtr MakeCardPrefab();
platform::TemplatePtr MakeCardLayoutPrefab();
platform::TemplatePtr MakeRocketPrefab();
platform::TemplatePtr MakeRocketExplosionPrefab();

}  // namespace nebrix
