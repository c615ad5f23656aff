/*
 * Draws the marks laid over cards, the function card faces and several larger effects as cairo
 * vector art. AddOverlayArt registers a name, a size and a drawing callback for each picture, and
 * the drawing happens when that callback is run with a context. Later shapes cover earlier ones,
 * so the order of calls inside a drawer is the order of its layers. Card-sized drawers share the
 * centre, badge and sign positions below, and clips are set only inside Saved blocks, which keeps
 * them away from the shapes drawn afterwards.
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
// The middle of the card overlays. Function cards take kMidX too, but put their emblems near y 76
// to leave room for the label underneath.
constexpr double kMidX = 65, kMidY = 88;

// Builds a soft edge from faint strokes laid over each other, 8.8 units wide down to 2.2, so the
// colour gathers where they overlap; a thin strong line finishes it. The strength scales every
// opacity, and 1.2 asks for 1.08 in the last line, which cairo clamps to 1.
void EdgeGlow(cairo_t* cr, Rgba c, double strength) {
    for (int i = 4; i >= 1; --i) {
        card::BodyPath(cr, 1.0 + i * 0.8);
        SetColor(cr, c, 0.12 * strength);
        cairo_set_line_width(cr, i * 2.2);
        cairo_stroke(cr);
    }
    card::BodyPath(cr, 1.2);
    SetColor(cr, c, 0.9 * strength);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// A round badge in the top-right corner, clear of the rank in the top-left.
void Badge(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    Glow(cr, cx, cy, r * 1.6, c, 0.5);
    Circle(cr, cx, cy, r);
    // The gradient's centre is moved up and to the left, so the disc looks like a ball lit from
    // that side.
    RadialFill(cr, cx - r * 0.3, cy - r * 0.3, 0, r * 1.2,
               {{0, Lighter(c, 0.35)}, {0.7, c}, {1, Darker(c, 0.45)}});
    // Preserving the path lets the white rim follow the same circle.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff, 0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The chains start and end outside the card, at x -4 and 134, and the clip cuts them at its
// outline. They cross at (65, 90), and the padlock is drawn last, without the clip, to cover that
// crossing.
void Lock(cairo_t* cr) {
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        SetColor(cr, Hex(0x0b1030, 0.22));
        cairo_paint(cr);
        Rgba steel = Hex(0xb8c2dc);
        glyphs::Chain(cr, -4, 20, 134, 160, 20, steel);
        glyphs::Chain(cr, 134, 20, -4, 160, 20, steel);
    });
    Glow(cr, kMidX, kMidY + 4, 40, pal::kGold, 0.35);
    glyphs::Padlock(cr, kMidX, kMidY + 4, 56);
}

// The marks sit in the two corners the ranks leave free: a badge at the top right and a smaller
// sign at the bottom left, so the rank, the suit and the bomb's countdown in the middle stay clear.
constexpr double kBadgeX = 103, kBadgeY = 31, kBadgeR = 21;
constexpr double kSignX = 26, kSignY = 150;

void BombCover(cairo_t* cr) {
    EdgeGlow(cr, pal::kOrange, 1.2);
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        // Hazard stripes along the bottom edge, between the corner signs.
        cairo_rectangle(cr, 44, 166, 42, 8);
        // A second clip narrows the first, so the stripes stay inside both the rectangle and the
        // card's outline.
        cairo_clip(cr);
        // Each stripe is 5 units wide and leans 8 to the right. It runs from y 176 to 164, past
        // the clip's 174 and 166, so its ends are cut level with the band.
        for (double x = 30; x < 100; x += 10) {
            cairo_move_to(cr, x, 176);
            cairo_line_to(cr, x + 5, 176);
            cairo_line_to(cr, x + 13, 164);
            cairo_line_to(cr, x + 8, 164);
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0xffc02a, 0.9));
        cairo_fill(cr);
    });
    Badge(cr, kBadgeX, kBadgeY, kBadgeR, Hex(0xc0401a));
    glyphs::Bomb(cr, kBadgeX, kBadgeY + 1, 36);
}

// With death set, the colour, tint and skull are the same for both directions, so the chevrons at
// the bottom left are then the only thing that tells up from down.
void Rising(cairo_t* cr, bool up, bool death) {
    Rgba c = death ? Hex(0xff2d4a) : up ? pal::kGreen : Hex(0x3aa8ff);
    EdgeGlow(cr, c, death ? 1.1 : 0.9);
    if (death) {
        Saved(cr, [&] {
            card::BodyPath(cr);
            cairo_clip(cr);
            // The red is fully transparent in the middle and reaches 28% towards the rim, which
            // leaves the centre of the card readable.
            RadialFill(cr, kMidX, kMidY, 30, 110,
                       {{0, Hex(0xff0030, 0)}, {1, Hex(0xff0030, 0.28)}});
            cairo_paint(cr);
        });
        Badge(cr, kBadgeX, kBadgeY, kBadgeR, Hex(0x8a0f22));
        glyphs::Skull(cr, kBadgeX, kBadgeY, 28, Hex(0xf2f2f2));
    } else {
        Badge(cr, kBadgeX, kBadgeY, kBadgeR, Darker(c, 0.3));
        glyphs::Arrow(cr, kBadgeX, kBadgeY, 30, up, Lighter(c, 0.25));
    }
    // Two stacked chevrons say "keeps moving" where one arrow would only say "is higher".
    Rgba sign = death ? Hex(0xff4058) : c;
    // The y axis points down, so -1 moves the tip of a chevron up. For up, the tip lies 5 units
    // above y and the arms end 7 below it; for down, this is mirrored.
    double d = up ? -1 : 1;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 2; ++i) {
        // The two chevrons sit at y 144 and 156 in both directions; the sign of d only swaps which
        // is added first.
        double y = kSignY + (i == 0 ? -6 : 6) * -d;
        cairo_move_to(cr, kSignX - 12, y - d * 7);
        cairo_line_to(cr, kSignX, y + d * 5);
        cairo_line_to(cr, kSignX + 12, y - d * 7);
    }
    SetColor(cr, Darker(sign, 0.6));
    cairo_set_line_width(cr, 9);
    // The same path is stroked twice, 9 wide in a dark shade and then 5 wide in a light one, which
    // leaves a dark outline of 2 units on each side.
    cairo_stroke_preserve(cr);
    SetColor(cr, Lighter(sign, 0.2));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Twin one and twin two carry their number; the pair of planets says "find its partner".
void Twin(cairo_t* cr, Rgba a, Rgba b, int number) {
    // The first colour marks the edge, badge and number; the second appears only in the pair of
    // planets.
    EdgeGlow(cr, a, 0.9);
    Badge(cr, kBadgeX, kBadgeY, kBadgeR, Darker(a, 0.35));
    FancyText(cr, std::to_string(number), kBadgeX, kBadgeY + 1, 30, Hex(0xffffff), Lighter(a, 0.5),
              Darker(a, 0.7));
    glyphs::TwinPlanets(cr, kSignX + 4, kSignY - 2, 54, a, b);
}

// The chain runs from x -6 to 136 and is cut by the clip, so it seems to continue past both sides
// of the card. The edge glow comes afterwards and lies over the cut ends. Unlike the other marks,
// this badge sits in the middle, over the chain.
void Link(cairo_t* cr) {
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        SetColor(cr, Hex(0x0b1030, 0.35));
        cairo_paint(cr);
        glyphs::Chain(cr, -6, kMidY, 136, kMidY, 22, Hex(0x9ad8ff));
    });
    EdgeGlow(cr, pal::kCyan, 0.7);
    Badge(cr, kMidX, kMidY, 24, Hex(0x1c4a8f));
    // The two links share one angle and are shifted 6 across and 5 up or down in opposite
    // directions, so they overlap like a joined pair.
    glyphs::ChainLink(cr, kMidX - 6, kMidY + 5, 22, -0.8, Hex(0xd8f4ff));
    glyphs::ChainLink(cr, kMidX + 6, kMidY - 5, 22, -0.8, Hex(0xd8f4ff));
}

// Function cards cover the whole face: they have no rank of their own.
void FuncCard(cairo_t* cr, Rgba top, Rgba bottom, const std::string& label,
              const std::function<void()>& emblem) {
    card::Shadow(cr);
    card::BodyPath(cr);
    LinearFill(cr, 0, card::kY, 0, card::kY + card::kH, {{0, top}, {1, bottom}});
    cairo_fill(cr);
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        // The seed comes from the label's length alone: STOP gives 31, while NEBRIX and ROCKET
        // both give 45 and so share a seed. Changing a label to another length changes its seed
        // too.
        Starfield(cr, 130, 180, 40, static_cast<uint32_t>(label.size() * 7 + 3), 1.2, 0.8);
        Glow(cr, kMidX, 78, 60, Lighter(top, 0.4), 0.45);
        LinearFill(cr, 0, 0, 0, 90, {{0, Hex(0xffffff, 0.16)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
    card::BodyPath(cr, 4);
    SetColor(cr, pal::kGold, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0x0a0c20));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The emblem is drawn after the Saved block, so the card clip no longer applies to it, and
    // before the label, so the text stays on top.
    emblem();
    // A long name goes on two lines rather than shrinking until it cannot be read on the table.
    auto space = label.rfind(' ');
    cairo_text_extents_t ext;
    // The width is measured with the font chosen here, at the size the one-line label uses, so
    // this has to come before the extents call.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 19);
    cairo_text_extents(cr, label.c_str(), &ext);
    // Splitting at the last space keeps earlier words together on the first line. A wide label
    // without a space stays on one line, with 104 also passed to FancyText.
    if (ext.width > 104 && space != std::string::npos) {
        FancyText(cr, label.substr(0, space), kMidX, 138, 18, Hex(0xffffff), Hex(0xbfe9ff),
                  Hex(0x10143a), 108);
        FancyText(cr, label.substr(space + 1), kMidX, 159, 18, Hex(0xffffff), Hex(0xbfe9ff),
                  Hex(0x10143a), 108);
    } else {
        FancyText(cr, label, kMidX, 150, 19, Hex(0xffffff), Hex(0xbfe9ff), Hex(0x10143a), 104);
    }
}

void AddFuncCards(RecipeList& list) {
    auto add = [&](const char* name, Rgba top, Rgba bottom, const char* label,
                   std::function<void(cairo_t*)> emblem) {
        // The recipe outlives this call, so it copies the colours and the emblem. The label is
        // copied only as a pointer, which holds because the callers here pass string literals. The
        // inner lambda may capture by reference, since FuncCard runs it before returning.
        list.push_back({name, kCardW, kCardH, 2, [=](cairo_t* cr) {
                            FuncCard(cr, top, bottom, label, [&] { emblem(cr); });
                        }});
    };
    add("func_nebrix", Hex(0x3a1478), Hex(0x0c0420), "NEBRIX",
        [](cairo_t* cr) { glyphs::BlackHole(cr, kMidX, 76, 96, 4); });
    add("func_rocket", Hex(0x1a3f8f), Hex(0x081330), "ROCKET", [](cairo_t* cr) {
        Saved(cr, [&] {
            cairo_translate(cr, kMidX, 76);
            // Moving the origin first makes the rocket turn about its own centre; 0.5 radians is
            // about 29 degrees, clockwise on screen.
            cairo_rotate(cr, 0.5);
            glyphs::Rocket(cr, 0, 0, 78);
        });
    });
    add("func_unlock", Hex(0x1d6b5a), Hex(0x06201c), "UNLOCK",
        [](cairo_t* cr) { glyphs::Padlock(cr, kMidX, 76, 64, true); });
    add("func_add_three", Hex(0x1f7a3a), Hex(0x062210), "CARDS", [](cairo_t* cr) {
        Glow(cr, kMidX, 76, 44, pal::kGreen, 0.6);
        FancyText(cr, "+3", kMidX, 76, 54, Hex(0xeaffd8), Hex(0x55e07a), Hex(0x0b3a18));
    });
    add("func_clear_red", Hex(0x8f1a34), Hex(0x24060d), "CLEAR RED", [](cairo_t* cr) {
        // The two suits sit 18 units either side of the middle and 22 apart in height, so they
        // form a diagonal, with the second drawn over the first where they meet.
        glyphs::SuitShape(cr, glyphs::Suit::Heart, kMidX - 18, 66, 38);
        glyphs::SuitShape(cr, glyphs::Suit::Diamond, kMidX + 18, 88, 38);
        glyphs::Sparkle(cr, kMidX + 26, 56, 20, Hex(0xffd0d8));
    });
    add("func_clear_black", Hex(0x3a3f5c), Hex(0x0a0b14), "CLEAR BLACK", [](cairo_t* cr) {
        Glow(cr, kMidX, 76, 44, Hex(0xc8d2ff), 0.5);
        glyphs::SuitShape(cr, glyphs::Suit::Spade, kMidX - 18, 66, 38);
        glyphs::SuitShape(cr, glyphs::Suit::Club, kMidX + 18, 88, 38);
        glyphs::Sparkle(cr, kMidX + 26, 56, 20, Hex(0xe0e8ff));
    });
    add("func_stop", Hex(0x7a1f3a), Hex(0x1f0710), "STOP",
        [](cairo_t* cr) { glyphs::StopSign(cr, kMidX, 76, 66); });
    add("func_remove_bomb", Hex(0x8f4a10), Hex(0x261004), "DEFUSE", [](cairo_t* cr) {
        glyphs::Bomb(cr, kMidX, 74, 70);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // One diagonal from (35, 46) to (95, 106) crosses out the bomb. The white stroke of 9
        // under the red one of 6 leaves a border of 1.5 on each side, which sets the bar off from
        // the bomb.
        cairo_move_to(cr, kMidX - 30, 46);
        cairo_line_to(cr, kMidX + 30, 106);
        SetColor(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xe8203a));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    add("func_wild", Hex(0x5a2a9a), Hex(0x12072a), "WILD",
        [](cairo_t* cr) { glyphs::RainbowStar(cr, kMidX, 76, 74); });
    add("func_see", Hex(0x126a6a), Hex(0x041c20), "SEE", [](cairo_t* cr) {
        Glow(cr, kMidX, 76, 46, Hex(0x6bffd8), 0.5);
        glyphs::Eye(cr, kMidX, 76, 76);
    });
    add("func_death", Hex(0x4a0a1a), Hex(0x0d0206), "DEATH", [](cairo_t* cr) {
        Glow(cr, kMidX, 76, 48, Hex(0xff2040), 0.6);
        glyphs::Skull(cr, kMidX, 76, 62, Hex(0xf4efe8));
    });
}

// Drawn on a canvas of 70 by 70, so a radius of 30 about 35 leaves 5 units around the disc for the
// rim and part of the glow.
void BomMarker(cairo_t* cr) {
    double c = 35, r = 30;
    Glow(cr, c, c, 35, pal::kOrange, 0.6);
    Circle(cr, c, c, r);
    RadialFill(cr, c - 8, c - 10, 2, r * 1.2,
               {{0, Hex(0xff7a4a)}, {0.6, Hex(0xd42a1a)}, {1, Hex(0x6a0a06)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffe08a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Clock ticks around the rim; the engine writes the count in the middle.
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees, each tick running from radius 27 in to 23.
        double a = i * std::numbers::pi / 6;
        cairo_move_to(cr, c + (r - 3) * std::cos(a), c + (r - 3) * std::sin(a));
        cairo_line_to(cr, c + (r - 7) * std::cos(a), c + (r - 7) * std::sin(a));
    }
    SetColor(cr, Hex(0xffffff, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The dark disc has a radius of 21 and ends inside the ticks, so it dims the middle behind the
    // count without covering them.
    Circle(cr, c, c, r - 9);
    SetColor(cr, Hex(0x2a0404, 0.45));
    cairo_fill(cr);
}

// Layers a wide glow, a 14-pointed star and a smaller, paler 10-pointed star turned by another
// angle, so the points do not line up; the sparks go on last.
void Explosion(cairo_t* cr) {
    double c = 100;
    Glow(cr, c, c, 100, pal::kOrange, 0.8);
    StarPath(cr, c, c, 88, 14, 0.55, 0.1);
    RadialFill(cr, c, c, 0, 88,
               {{0, Hex(0xffffe0)},
                {0.35, Hex(0xffd23d)},
                {0.75, Hex(0xff6a1a)},
                {1, Hex(0xd0201a, 0.8)}});
    cairo_fill(cr);
    StarPath(cr, c, c, 55, 10, 0.5, 0.4);
    RadialFill(cr, c, c, 0, 55, {{0, Hex(0xffffff)}, {1, Hex(0xffe066)}});
    cairo_fill(cr);
    // The seed is a constant, so the scatter does not depend on when the picture is drawn. Adding
    // or reordering Range calls would move the sparks that follow.
    Random rnd(17);
    for (int i = 0; i < 18; ++i) {
        double a = rnd.Range(0, 2 * std::numbers::pi), d = rnd.Range(60, 95);
        Glow(cr, c + d * std::cos(a), c + d * std::sin(a), rnd.Range(4, 10), Hex(0xffd27a), 0.9);
    }
}

void Banner(cairo_t* cr) {
    double w = 900;
    // Ribbon tails behind the main band.
    for (int side : {-1, 1}) {
        // The side is -1 or 1 and mirrors one shape. The left tail spans x 20 to 130 with its
        // notch at 60, the right one 880 to 770 with its notch at 840. The band covers 110 to 790,
        // so each tail is tucked 20 units under it.
        double x = side < 0 ? 20 : w - 20;
        cairo_move_to(cr, x, 50);
        cairo_line_to(cr, x + side * -110, 50);
        cairo_line_to(cr, x + side * -110, 140);
        cairo_line_to(cr, x, 140);
        cairo_line_to(cr, x + side * -40, 95);
        cairo_close_path(cr);
        LinearFill(cr, 0, 50, 0, 140, {{0, Hex(0x5a2ab8)}, {1, Hex(0x2a0f66)}});
        cairo_fill(cr);
    }
    RoundedRect(cr, 110, 22, w - 220, 110, 20);
    LinearFill(cr, 0, 22, 0, 132, {{0, Hex(0x9a5cff)}, {0.5, Hex(0x5a2ad0)}, {1, Hex(0x34128a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, pal::kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A faint white panel over the upper part of the band, y 32 to 76, works as a gloss. The thin
    // cyan frame that follows lies 14 units inside the band's left and right ends.
    RoundedRect(cr, 122, 32, w - 244, 44, 14);
    SetColor(cr, Hex(0xffffff, 0.16));
    cairo_fill(cr);
    RoundedRect(cr, 124, 34, w - 248, 86, 14);
    SetColor(cr, pal::kCyan, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The height of 77 is the middle of the band, which runs from 22 to 132.
    for (double x : {150.0, w - 150.0}) glyphs::Sparkle(cr, x, 77, 40, pal::kGold);
}

}  // namespace

// Drawers that take only a context are passed directly; those with further arguments, such as
// Rising and Twin, are wrapped in small lambdas that fix them, so one function serves several
// names.
void AddOverlayArt(RecipeList& list) {
    list.push_back({"solving_lock", kCardW, kCardH, 2, Lock});
    list.push_back({"solving_bom", kCardW, kCardH, 2, BombCover});
    list.push_back({"solving_up", kCardW, kCardH, 2, [](cairo_t* cr) { Rising(cr, true, false); }});
    list.push_back(
        {"solving_down", kCardW, kCardH, 2, [](cairo_t* cr) { Rising(cr, false, false); }});
    list.push_back(
        {"solving_up_death", kCardW, kCardH, 2, [](cairo_t* cr) { Rising(cr, true, true); }});
    list.push_back(
        {"solving_down_death", kCardW, kCardH, 2, [](cairo_t* cr) { Rising(cr, false, true); }});
    list.push_back({"solving_twin_one", kCardW, kCardH, 2,
                    [](cairo_t* cr) { Twin(cr, pal::kCyan, Hex(0x3a6bff), 1); }});
    list.push_back({"solving_twin_two", kCardW, kCardH, 2,
                    [](cairo_t* cr) { Twin(cr, pal::kPink, Hex(0xff9a3d), 2); }});
    list.push_back({"solving_link", kCardW, kCardH, 2, Link});
    AddFuncCards(list);
    list.push_back({"bom_marker", 70, 70, 2, BomMarker});
    list.push_back({"rocket", 60, 120, 2, [](cairo_t* cr) {
                        Glow(cr, 30, 104, 18, pal::kOrange, 0.7);
                        glyphs::Rocket(cr, 30, 60, 116);
                    }});
    list.push_back({"explosion", 200, 200, 2, Explosion});
    list.push_back({"nebrix_hole", 500, 500, 1,
                    [](cairo_t* cr) { glyphs::BlackHole(cr, 250, 250, 500, 31); }});
    list.push_back(
        {"wild_fx", kCardW, kCardH, 2, [](cairo_t* cr) {
             // Six strokes from 10.8 wide down to 1.8 are laid over each other at 16% opacity.
             // Where all six overlap they add up to about 65%, since 1 - 0.84^6 is 0.65, and the
             // edge fades outwards from there.
             for (int i = 6; i >= 1; --i) {
                 card::BodyPath(cr, -1 + i * 0.3);
                 cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 130, 180);
                 const uint32_t cs[] = {0xff4d6d, 0xffe74d, 0x4dff88, 0x4dc3ff, 0xa64dff};
                 // Five colours spaced evenly at 0, 0.25, 0.5, 0.75 and 1 along the card's
                 // diagonal.
                 for (int k = 0; k < 5; ++k) {
                     Rgba c = Hex(cs[k]);
                     cairo_pattern_add_color_stop_rgba(p, k / 4.0, c.r, c.g, c.b, 0.16);
                 }
                 cairo_set_source(cr, p);
                 // The context holds its own reference to the pattern once it is the source, so
                 // ours can be released before the stroke. Without this, each pass would leak a
                 // pattern.
                 cairo_pattern_destroy(p);
                 cairo_set_line_width(cr, i * 1.8);
                 cairo_stroke(cr);
             }
             for (auto [x, y] :
                  {std::pair{12.0, 14.0}, {118.0, 40.0}, {20.0, 150.0}, {112.0, 166.0}})
                 glyphs::Sparkle(cr, x, y, 22, Hex(0xffffff));
         }});
    list.push_back({"banner", 900, 160, 2, Banner});
}

}  // namespace nebrix::content
