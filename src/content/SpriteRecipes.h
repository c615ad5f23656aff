#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// How each sprite is made: its size in canvas units, the pixels per unit it is drawn at, and a
// function that draws it in unit coordinates. Each art file adds its own recipes.
namespace nebrix::content {

struct SpriteRecipe {
    std::string name;
    int width = 0, height = 0;
    int scale = 2;
    std::function<void(cairo_t*)> draw;
};

using RecipeList = std::vector<SpriteRecipe>;

void AddCardArt(RecipeList& list);
void AddOverlayArt(RecipeList& list);
void AddUiArt(RecipeList& list);
void AddIconArt(RecipeList& list);
void AddSpaceArt(RecipeList& list);

// The card body inside its 130 x 180 sprite; the margin holds the shadow.
namespace card {
inline constexpr double kX = 3, kY = 2, kW = 124, kH = 172, kRadius = 11;
void BodyPath(cairo_t* cr, double inset = 0.0);
void Shadow(cairo_t* cr);
}  // namespace card

}  // namespace nebrix::content
