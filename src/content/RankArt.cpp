/*
 * Draws the ranking artwork as vector code and registers it by name. AddRankArt appends one entry
 * per sprite, each holding a drawing function that paints in that sprite's own units, 100 x 100 or
 * 1000 x 64. The functions paint from back to front, so the order of their blocks decides what
 * covers what.
 */
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

#include <numbers>
#include <string>

// The ranking popup's pieces: medals for the first three places, the row plate and the trophy
// of the Home button.
namespace nebrix::content {

using namespace paint;
namespace pal = paint::palette;

namespace {

// The rim runs from `light` through `mid` to `dark`, and darkened shades of `dark` draw the
// outlines. `ribbon` colours only the tails.
struct MedalColors {
    Rgba light, mid, dark, ribbon;
};

void Medal(cairo_t* cr, int place, const MedalColors& c) {
    // Ribbon tails behind the disc.
    for (int side : {-1, 1}) {
        // `side` mirrors the tail about x = 50: its outer corner is at 76 for 1 and at 24 for -1.
        // The tops cross the middle, where the disc drawn later hides them.
        cairo_move_to(cr, 50 + side * 6, 50);
        cairo_line_to(cr, 50 + side * 26, 96);
        cairo_line_to(cr, 50 + side * 14, 90);
        cairo_line_to(cr, 50 + side * 8, 98);
        cairo_line_to(cr, 50 - side * 6, 56);
        cairo_close_path(cr);
        SetColor(cr, c.ribbon);
        cairo_fill(cr);
    }
    Glow(cr, 50, 44, 46, c.light, 0.35);
    // Twelve tips at 40 with notches at 34.4 make a scalloped edge, and the circle of 28 fits well
    // inside it.
    StarPath(cr, 50, 44, 40, 12, 0.86);
    LinearFill(cr, 10, 4, 90, 84, {{0, c.light}, {0.55, c.mid}, {1, c.dark}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(c.dark, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Circle(cr, 50, 44, 28);
    // Runs from darker to lighter, against the rim's gradient, which makes the face look sunk in.
    LinearFill(cr, 0, 16, 0, 72, {{0, c.mid}, {1, c.light}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(c.dark, 0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // No width limit is passed, so a place with more digits would not shrink to fit the face.
    FancyText(cr, std::to_string(place), 50, 46, 34, Hex(0xffffff), Lighter(c.light, 0.3),
              Darker(c.dark, 0.45));
}

// A long translucent plate; the first three places get a warmer rim from their own tint.
void RowPlate(cairo_t* cr, Rgba rim) {
    // The 3-unit margin leaves room for the outer half of the rim's stroke, 1.5 units, inside the
    // 1000 x 64 sprite.
    RoundedRect(cr, 3, 3, 994, 58, 16);
    LinearFill(cr, 0, 3, 0, 61, {{0, Hex(0x2a2470, 0.92)}, {1, Hex(0x151040, 0.92)}});
    cairo_fill_preserve(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Trophy(cairo_t* cr) {
    Glow(cr, 50, 46, 48, pal::kGold, 0.35);
    // Handles, then the cup, the stem and the base.
    for (int side : {-1, 1}) {
        // The rings are centred at x = 22 and 78, and the cup painted afterwards covers their
        // inner parts, leaving handles.
        cairo_arc(cr, 50 + side * 28, 34, 12, 0, 2 * std::numbers::pi);
        SetColor(cr, Hex(0x6b3f00));
        cairo_set_line_width(cr, 7);
        // The 4-wide gold goes over this 7-wide stroke, so 1.5 of dark edge remains on either
        // side.
        cairo_stroke_preserve(cr);
        SetColor(cr, pal::kGold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 24, 16);
    cairo_line_to(cr, 76, 16);
    // The two curves mirror each other about x = 50 and meet at y = 62, where the stem starts.
    cairo_curve_to(cr, 76, 48, 64, 62, 50, 62);
    cairo_curve_to(cr, 36, 62, 24, 48, 24, 16);
    cairo_close_path(cr);
    LinearFill(cr, 24, 0, 76, 0, {{0, Hex(0xfff0a0)}, {0.5, pal::kGold}, {1, pal::kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x6b3f00));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 44, 62, 12, 14);
    SetColor(cr, pal::kGoldDark);
    cairo_fill(cr);
    RoundedRect(cr, 28, 76, 44, 14, 4);
    LinearFill(cr, 0, 76, 0, 90, {{0, Hex(0x8a5ad8)}, {1, Hex(0x3a1a78)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1a0a40));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    StarPath(cr, 50, 36, 12, 5, 0.45);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
}

}  // namespace

void AddRankArt(RecipeList& list) {
    const MedalColors gold{Hex(0xfff3a8), pal::kGold, pal::kGoldDark, pal::kRed};
    const MedalColors silver{Hex(0xffffff), Hex(0xc8d2e6), Hex(0x6a7890), pal::kBlue};
    const MedalColors bronze{Hex(0xffd2a0), Hex(0xd08a4a), Hex(0x7a4416), Hex(0x2a8a4a)};
    // The colours are captured by copy because these sets are locals, while the list keeps the
    // functions after this call returns.
    list.push_back({"rank_medal_1", 100, 100, 2, [gold](cairo_t* cr) { Medal(cr, 1, gold); }});
    list.push_back({"rank_medal_2", 100, 100, 2, [silver](cairo_t* cr) { Medal(cr, 2, silver); }});
    list.push_back({"rank_medal_3", 100, 100, 2, [bronze](cairo_t* cr) { Medal(cr, 3, bronze); }});
    list.push_back(
        {"rank_row", 1000, 64, 1, [](cairo_t* cr) { RowPlate(cr, Hex(0x6a5ad8, 0.8)); }});
    list.push_back({"rank_row_gold", 1000, 64, 1, [](cairo_t* cr) { RowPlate(cr, pal::kGold); }});
    list.push_back(
        {"rank_row_silver", 1000, 64, 1, [](cairo_t* cr) { RowPlate(cr, Hex(0xd8e0f0)); }});
    list.push_back(
        {"rank_row_bronze", 1000, 64, 1, [](cairo_t* cr) { RowPlate(cr, Hex(0xd08a4a)); }});
    list.push_back({"icon_rank", 100, 100, 2, Trophy});
}

}  // namespace nebrix::content
