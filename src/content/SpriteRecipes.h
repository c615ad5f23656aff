#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// How each sprite is made: its size in canvas units, the pixels per unit it is drawn at, and a
// function that draws it in unit coordinates. Each art file adds its own recipes.
namespace nebrix::content {

struct SpriteRecipe {
    SpriteRecipe(std::string n, int w, int h, int s, std::function<void(cairo_t*)> d,
                 std::string alias = {})
        : name(std::move(n)),
          width(w),
          height(h),
          scale(s),
          draw(std::move(d)),
          aliasOf(std::move(alias)) {}

    std::string name;
    int width = 0, height = 0;
    int scale = 2;
    std::function<void(cairo_t*)> draw;
    // Set for an older name kept working: it draws the named sprite and is left out of
    // SpriteNames(), so start-up never draws the same picture twice.
    std::string aliasOf;
};

using RecipeList = std::vector<SpriteRecipe>;

void AddCardArt(RecipeList& list);
void AddOverlayArt(RecipeList& list);
void AddUiArt(RecipeList& list);
void AddIconArt(RecipeList& list);
void AddSpaceArt(RecipeList& list);
void AddBackgroundArt(RecipeList& list);
void AddBackArt(RecipeList& list);
void AddWidgetArt(RecipeList& list);
void AddRankArt(RecipeList& list);
void AddMapArt(RecipeList& list);
void AddWheelArt(RecipeList& list);
void AddNoticeArt(RecipeList& list);

// The card body inside its 130 x 180 sprite; the margin holds the shadow.
namespace card {
inline constexpr double kX = 3, kY = 2, kW = 124, kH = 172, kRadius = 11;
void BodyPath(cairo_t* cr, double inset = 0.0);
void Shadow(cairo_t* cr);
}  // namespace card

}  // namespace nebrix::content
