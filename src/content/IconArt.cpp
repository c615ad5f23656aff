/*
 * Draws the interface icons, item tiles, card faces and two small particle shapes as vector art.
 * AddIconArt appends one named entry per picture to a list, each with its size and a callback that
 * takes a cairo context; nothing is painted while the list is built. Most callbacks put down a
 * background such as Tile or MiniCard first and a glyph or local path over it. Icon coordinates
 * assume a 100 by 100 square with y pointing down.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

// White symbol with a dark outline, for the interface icons that sit on buttons.
void InkStroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark pass is 6 units wider than the white one, so 3 units of outline show on either
    // side: a width of 10 gives a 16 unit dark line under a 10 unit white one. The path has to
    // survive the first stroke, hence the preserve.
    SetColor(cr, Hex(0x0d1238, 0.85));
    cairo_set_line_width(cr, width + 6);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void CircleArrow(cairo_t* cr, double from, double to, bool arrowAtEnd) {
    // cairo_arc joins its start to any current point with a line, so leftover path must be dropped
    // first.
    cairo_new_path(cr);
    cairo_arc(cr, 50, 52, 28, from, to);
    InkStroke(cr, 10);
    double a = arrowAtEnd ? to : from;
    double x = 50 + 28 * std::cos(a), y = 52 + 28 * std::sin(a);
    // The head points along the tangent, a quarter turn from the radius. For icon_replay the arc
    // ends at 243 degrees, so the head faces 333 degrees, up and to the right, with its tip 16
    // units ahead of the arc's end.
    double dir = a + (arrowAtEnd ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    cairo_move_to(cr, x + 16 * std::cos(dir), y + 16 * std::sin(dir));
    cairo_line_to(cr, x + 13 * std::cos(dir + 2.1), y + 13 * std::sin(dir + 2.1));
    cairo_line_to(cr, x + 13 * std::cos(dir - 2.1), y + 13 * std::sin(dir - 2.1));
    cairo_close_path(cr);
    InkFill(cr);
}

void Undo(cairo_t* cr) {
    cairo_move_to(cr, 30, 42);
    cairo_line_to(cr, 62, 42);
    cairo_curve_to(cr, 90, 42, 90, 82, 62, 82);
    cairo_line_to(cr, 42, 82);
    InkStroke(cr, 11);
    cairo_move_to(cr, 14, 42);
    cairo_line_to(cr, 36, 22);
    cairo_line_to(cr, 36, 62);
    cairo_close_path(cr);
    InkFill(cr);
}

void Home(cairo_t* cr) {
    cairo_move_to(cr, 50, 14);
    cairo_line_to(cr, 88, 48);
    cairo_line_to(cr, 78, 48);
    cairo_line_to(cr, 78, 86);
    cairo_line_to(cr, 60, 86);
    cairo_line_to(cr, 60, 64);
    cairo_line_to(cr, 40, 64);
    cairo_line_to(cr, 40, 86);
    cairo_line_to(cr, 22, 86);
    cairo_line_to(cr, 22, 48);
    cairo_line_to(cr, 12, 48);
    cairo_close_path(cr);
    InkFill(cr);
}

void Gear(cairo_t* cr) {
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * std::numbers::pi / 8;
        // Odd steps use radius 30 and even ones 40, giving 8 teeth. Each arc covers 0.4 radians
        // and the steps are about 0.393 apart, so neighbours meet almost exactly and cairo's
        // joining lines form the steep tooth sides.
        double r = i % 2 ? 30 : 40;
        cairo_arc(cr, 50, 50, r, a - 0.2, a + 0.2);
    }
    cairo_close_path(cr);
    Circle(cr, 50, 50, 13);
    // Under the even-odd rule the hub circle cancels the gear body around it, leaving a hole of
    // radius 13.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    InkFill(cr);
}

void Bulb(cairo_t* cr) {
    Glow(cr, 50, 40, 46, pal::kGold, 0.6);
    cairo_arc(cr, 50, 40, 26, std::numbers::pi * 0.8, std::numbers::pi * 2.2);
    cairo_line_to(cr, 62, 72);
    cairo_line_to(cr, 38, 72);
    cairo_close_path(cr);
    // Stroked before the fill, so the gradient covers the inner half of the 5 unit line and 2.5
    // units of brown stay visible outside the glass.
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x6b3f00));
    cairo_stroke_preserve(cr);
    RadialFill(cr, 44, 32, 2, 32, {{0, Hex(0xfffbe0)}, {1, pal::kGold}});
    cairo_fill(cr);
    RoundedRect(cr, 37, 74, 26, 14, 4);
    SetColor(cr, Hex(0x9aa4c4));
    cairo_fill(cr);
    cairo_move_to(cr, 38, 80);
    cairo_line_to(cr, 62, 80);
    SetColor(cr, Hex(0x505a7a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Ticket(cairo_t* cr) {
    Saved(cr, [&] {
        // Moves the origin to the icon's centre first, so the rotation turns the ticket about its
        // own middle and the coordinates below are symmetric around zero.
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, -0.3);
        RoundedRect(cr, -40, -24, 80, 48, 8);
        Circle(cr, -40, 0, 9);
        Circle(cr, 40, 0, 9);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        LinearFill(cr, 0, -24, 0, 24, {{0, Hex(0xff7ab8)}, {1, Hex(0xb01f6a)}});
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x4a0a2a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        const double dash[] = {4, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, -20, -20);
        cairo_line_to(cr, -20, 20);
        SetColor(cr, Hex(0xffffff, 0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Back to solid lines before the star, which is drawn in the same cairo state.
        cairo_set_dash(cr, nullptr, 0, 0);
        glyphs::GoldStar(cr, 10, 0, 30, true);
    });
}

// The rounded tile every item icon sits on.
void Tile(cairo_t* cr, Rgba c) {
    // The dark copy sits 6 units lower than the face, so a strip from y 90 to 96 shows below it
    // and the tile looks raised.
    RoundedRect(cr, 6, 10, 88, 86, 20);
    SetColor(cr, Darker(c, 0.6));
    cairo_fill(cr);
    RoundedRect(cr, 6, 4, 88, 86, 20);
    LinearFill(cr, 0, 4, 0, 90, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.25)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Lighter(c, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, 12, 8, 76, 34, 14);
    SetColor(cr, Hex(0xffffff, 0.18));
    cairo_fill(cr);
}

void Clover(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        // The leaves lie on the diagonals, at 45, 135, 225 and 315 degrees. The heart and its
        // gradient are laid out in the turned frame, so each leaf is light at its outer end and
        // dark near the centre.
        double a = i * std::numbers::pi / 2 + std::numbers::pi / 4;
        Saved(cr, [&] {
            cairo_translate(cr, 50, 46);
            cairo_rotate(cr, a);
            glyphs::SuitPath(cr, glyphs::Suit::Heart, 0, -17, 32);
            LinearFill(cr, 0, -34, 0, 0, {{0, Hex(0x9dff8a)}, {1, Hex(0x1f9a2f)}});
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0x0a4a14));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
    cairo_move_to(cr, 50, 50);
    cairo_curve_to(cr, 54, 66, 60, 74, 66, 82);
    SetColor(cr, Hex(0x1f7a2f));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void MiniCard(cairo_t* cr, Rgba c, const std::function<void()>& emblem) {
    Saved(cr, [&] {
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, -0.12);
        RoundedRect(cr, -30, -42, 64, 88, 9);
        SetColor(cr, Hex(0x000010, 0.35));
        cairo_fill(cr);
        RoundedRect(cr, -33, -45, 64, 88, 9);
        LinearFill(cr, 0, -45, 0, 43, {{0, Lighter(c, 0.2)}, {1, Darker(c, 0.5)}});
        cairo_fill_preserve(cr);
        SetColor(cr, pal::kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // Runs after the tilted block, in the icon's own coordinates, so the emblem stays upright
    // unless it turns itself, as card_rocket does.
    emblem();
}

}  // namespace

void AddIconArt(RecipeList& list) {
    auto add = [&](const char* name, std::function<void(cairo_t*)> draw) {
        list.push_back({name, 100, 100, 2, std::move(draw)});
    };
    add("icon_gold", [](cairo_t* cr) { glyphs::Coin(cr, 50, 50, 92); });
    add("icon_crystal", [](cairo_t* cr) {
        Glow(cr, 50, 50, 48, pal::kCyan, 0.4);
        glyphs::Gem(cr, 50, 52, 86);
    });
    add("icon_star", [](cairo_t* cr) { glyphs::GoldStar(cr, 50, 50, 90, true); });
    add("icon_star_empty", [](cairo_t* cr) { glyphs::GoldStar(cr, 50, 50, 90, false); });
    add("icon_undo", Undo);
    add("icon_home", Home);
    add("icon_replay", [](cairo_t* cr) {
        // From -63 to 243 degrees, a sweep of 306 that leaves a gap of 54 centred on the top.
        CircleArrow(cr, -std::numbers::pi * 0.35, std::numbers::pi * 1.35, true);
    });
    add("icon_settings", Gear);
    add("icon_hint", Bulb);
    add("icon_spin_ticket", Ticket);
    add("item_see", [](cairo_t* cr) {
        Tile(cr, Hex(0x17907f));
        glyphs::Eye(cr, 50, 48, 70);
    });
    add("item_double", [](cairo_t* cr) {
        Tile(cr, Hex(0xe07a10));
        FancyText(cr, "x2", 50, 48, 50, Hex(0xffffff), Hex(0xffe07a), Hex(0x5a2a00));
    });
    add("item_lucky", [](cairo_t* cr) {
        Tile(cr, Hex(0x2f8f3a));
        Clover(cr);
    });
    add("item_clear_bomb", [](cairo_t* cr) {
        Tile(cr, Hex(0xc0401a));
        glyphs::Bomb(cr, 50, 48, 66);
    });
    add("item_clear_lock", [](cairo_t* cr) {
        Tile(cr, Hex(0x3a52c8));
        glyphs::Padlock(cr, 50, 46, 64, true);
    });
    add("item_clear_up_down", [](cairo_t* cr) {
        Tile(cr, Hex(0x7a2ac0));
        glyphs::Arrow(cr, 36, 46, 40, true, pal::kGreen);
        glyphs::Arrow(cr, 64, 50, 40, false, Hex(0x3aa8ff));
    });
    add("card_rocket", [](cairo_t* cr) {
        MiniCard(cr, Hex(0x2a5ad0), [&] {
            Saved(cr, [&] {
                cairo_translate(cr, 48, 48);
                cairo_rotate(cr, 0.45);
                glyphs::Rocket(cr, 0, 0, 58);
            });
        });
    });
    add("card_wild", [](cairo_t* cr) {
        MiniCard(cr, Hex(0x7a3ad0), [&] { glyphs::RainbowStar(cr, 48, 48, 56); });
    });
    add("card_nebrix", [](cairo_t* cr) {
        MiniCard(cr, Hex(0x4a1a90), [&] { glyphs::BlackHole(cr, 48, 48, 70, 8); });
    });
    // Added directly because the add helper fixes the size at 100 by 100.
    list.push_back({"confetti", 20, 12, 2, [](cairo_t* cr) {
                        RoundedRect(cr, 1, 1, 18, 10, 2);
                        LinearFill(cr, 0, 0, 0, 12, {{0, Hex(0xffffff)}, {1, Hex(0xd8d8e8)}});
                        cairo_fill(cr);
                    }});
    list.push_back({"star_small", 40, 40, 2,
                    [](cairo_t* cr) { glyphs::Sparkle(cr, 20, 20, 40, Hex(0xbfefff)); }});
}

}  // namespace nebrix::content
