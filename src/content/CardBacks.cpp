/*
 * Builds each card back as a scene inside a common frame and lists it as a recipe named
 * card_back_1 and upwards. AddBacks holds a table of rim colours and scene functions; a recipe
 * keeps a copy of its entry and, when drawn, passes the scene to Back. Back paints the body, clips
 * to the inner panel, runs the scene with the panel's rectangle, then draws the rims on top.
 * Scenes place their subject relative to that rectangle and may paint past it, since they rely on
 * the clip. They go from sky to foreground, as later paint covers earlier paint.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

// The card backs the player chooses from in the bag: one frame, twelve space scenes. Each keeps
// one big, simple subject so it still reads at the size of a card on a small window.
namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

// The frame every back shares; `art` paints inside it.
void Back(cairo_t* cr, Rgba rim, const std::function<void(double, double, double, double)>& art) {
    // art receives the panel as x, y, width and height and is called once, before Back returns, so
    // it may hold references to the caller's locals.
    card::Shadow(cr);
    card::BodyPath(cr);
    LinearFill(cr, 0, card::kY, 0, card::kY + card::kH, {{0, Hex(0xf4f6ff)}, {1, Hex(0xc7cfe8)}});
    cairo_fill(cr);
    // The panel lies 6 inside the body on each side, which leaves a pale border around the scene.
    double x = card::kX + 6, y = card::kY + 6, w = card::kW - 12, h = card::kH - 12;
    Saved(cr, [&] {
        RoundedRect(cr, x, y, w, h, card::kRadius - 5);
        // Must come before art: the scenes use cairo_paint, which fills whatever the clip allows,
        // and would otherwise cover the border and the shadow.
        cairo_clip(cr);
        art(x, y, w, h);
        // A glassy top light over every back.
        LinearFill(cr, 0, y, 0, y + h * 0.5, {{0, Hex(0xffffff, 0.18)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
    // Stroked after the clip is gone, so the full 1.6 width shows; under the clip the outer half
    // would be missing.
    RoundedRect(cr, x, y, w, h, card::kRadius - 5);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, card::kRadius - 8);
    SetColor(cr, rim, 0.5);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0x8792b8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Paints the whole current clip; the rectangle only sets where the gradient begins and ends.
// Moving the end point 0.3 of the width to the right tilts the colour bands slightly.
void Sky(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    LinearFill(cr, x, y, x + w * 0.3, y + h, {{0, top}, {1, bottom}});
    cairo_paint(cr);
}

// Draws around the origin in multiples of s, so the caller picks place and size. The wings reach
// from -0.72 s to 0.72 s: at s = 64 that is about 92 from tip to tip. Line widths and corner radii
// are fixed and do not grow with s.
void Satellite(cairo_t* cr, double cx, double cy, double s) {
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.5);
        for (int side : {-1, 1}) {
            // side chooses the left edge of the wing. With s = 64 the right one covers 14 to 46
            // and the left one -46 to -14.
            RoundedRect(cr, side > 0 ? s * 0.22 : -s * 0.72, -s * 0.14, s * 0.5, s * 0.28, 1.5);
            LinearFill(cr, 0, -s * 0.14, 0, s * 0.14, {{0, Hex(0x4a8aff)}, {1, Hex(0x1a3a9a)}});
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0xcfe4ff));
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            for (int k = 1; k < 4; ++k) {
                // k = 1 to 3 marks the quarters of the wing, giving four cells; the three lines
                // gather in one path that is stroked once after the loop.
                double x = (side > 0 ? s * 0.22 : -s * 0.72) + s * 0.5 * k / 4;
                cairo_move_to(cr, x, -s * 0.14);
                cairo_line_to(cr, x, s * 0.14);
            }
            SetColor(cr, Hex(0xcfe4ff, 0.6));
            cairo_set_line_width(cr, 0.6);
            cairo_stroke(cr);
        }
        // The boom joins the wings. The body comes next and covers its middle, leaving 0.08 s of
        // it visible on each side.
        cairo_move_to(cr, -s * 0.22, 0);
        cairo_line_to(cr, s * 0.22, 0);
        SetColor(cr, Hex(0xb8c2dc));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        RoundedRect(cr, -s * 0.14, -s * 0.2, s * 0.28, s * 0.4, 3);
        LinearFill(cr, -s * 0.14, 0, s * 0.14, 0,
                   {{0, Hex(0xffe08a)}, {0.5, Hex(0xfff6d0)}, {1, Hex(0xc08a20)}});
        cairo_fill(cr);
        // Dish and its signal.
        cairo_arc(cr, 0, -s * 0.3, s * 0.12, std::numbers::pi, 2 * std::numbers::pi);
        // With y pointing down, the arc from pi to 2 pi is the upper half of the circle; closing
        // it gives a half disc with its flat side below.
        cairo_close_path(cr);
        SetColor(cr, Hex(0xf0f4ff));
        cairo_fill(cr);
        for (int k = 1; k <= 3; ++k) {
            // cairo_arc draws a line from the current point to its start if there is one, so each
            // wave begins with an empty path.
            cairo_new_path(cr);
            cairo_arc(cr, 0, -s * 0.36, s * 0.1 * k + 4, -std::numbers::pi * 0.75,
                      -std::numbers::pi * 0.25);
            // The waves weaken as they widen: at s = 64 the radii are 10.4, 16.8 and 23.2 with
            // alphas 0.7, 0.5 and 0.3.
            SetColor(cr, pal::kCyan, 0.9 - 0.2 * k);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    });
}

// Uses the same scheme as Satellite: origin at the middle, measures in multiples of s, and a
// slight turn so that the figure seems to float.
void Astronaut(cairo_t* cr, double cx, double cy, double s) {
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.35);
        Rgba suit = Hex(0xf2f4fa), shade = Hex(0xaab2c8);
        // Strokes one line twice: the wide dark stroke keeps the path, and the narrower light one
        // on top leaves a shaded edge of 0.02 s on both sides, about 1.5 at s = 74.
        auto limb = [&](double x0, double y0, double x1, double y1) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            SetColor(cr, shade);
            cairo_set_line_width(cr, s * 0.17);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            SetColor(cr, suit);
            cairo_set_line_width(cr, s * 0.13);
            cairo_stroke(cr);
        };
        // Backpack, limbs, body, helmet: back to front.
        RoundedRect(cr, -s * 0.26, -s * 0.12, s * 0.52, s * 0.5, 4);
        SetColor(cr, Hex(0x8a94b0));
        cairo_fill(cr);
        // Two arms, then two legs. Their inner ends lie within the body, which is painted
        // afterwards and hides the joints.
        limb(-s * 0.2, s * 0.02, -s * 0.42, s * 0.22);
        limb(s * 0.2, s * 0.02, s * 0.44, -s * 0.12);
        limb(-s * 0.1, s * 0.34, -s * 0.16, s * 0.6);
        limb(s * 0.1, s * 0.34, s * 0.2, s * 0.58);
        RoundedRect(cr, -s * 0.22, -s * 0.05, s * 0.44, s * 0.45, 7);
        LinearFill(cr, -s * 0.22, 0, s * 0.22, 0, {{0, suit}, {1, shade}});
        cairo_fill(cr);
        RoundedRect(cr, -s * 0.1, s * 0.06, s * 0.2, s * 0.1, 1.5);
        SetColor(cr, Hex(0x3ac8ff));
        cairo_fill(cr);
        // The helmet reaches down to 0.02 s while the body begins at -0.05 s, so the two overlap
        // and no gap shows at the neck.
        Circle(cr, 0, -s * 0.2, s * 0.22);
        LinearFill(cr, -s * 0.22, 0, s * 0.22, 0, {{0, suit}, {1, shade}});
        cairo_fill(cr);
        // The visor sits a little to the right but ends at 0.17 s, inside the helmet's 0.22 s, so
        // a pale ring remains all round.
        Circle(cr, s * 0.02, -s * 0.2, s * 0.15);
        LinearFill(cr, 0, -s * 0.35, 0, -s * 0.05,
                   {{0, Hex(0xffc070)}, {0.5, Hex(0x6a3ab0)}, {1, Hex(0x1a1050)}});
        cairo_fill(cr);
        Circle(cr, -s * 0.04, -s * 0.26, s * 0.04);
        SetColor(cr, Hex(0xffffff, 0.85));
        cairo_fill(cr);
    });
}

void AddBacks(RecipeList& list) {
    using Art = std::function<void(cairo_t*, double, double, double, double)>;
    // What distinguishes one back from another. Recipes copy it whole, so a scene must not hold
    // references to locals of AddBacks.
    struct BackStyle {
        Rgba rim;
        Art art;
    };
    // The position in this table becomes the number in the recipe's name. Inserting or moving an
    // entry changes which picture the later names show; adding at the end leaves the existing ones
    // alone.
    const BackStyle styles[] = {
        // Starfield with a constellation.
        {pal::kCyan,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x16205a), Hex(0x05071a));
             // Starfield is given an extent from the origin, not a rectangle, so the scenes pass
             // the panel's far corner. Stars that land left of the panel or above it are cut off
             // by the clip.
             Starfield(cr, x + w, y + h, 140, 3, 1.6);
             const double pts[][2] = {
                 {0.25, 0.3}, {0.45, 0.42}, {0.62, 0.35}, {0.72, 0.55}, {0.5, 0.7}};
             SetColor(cr, pal::kCyan, 0.5);
             cairo_set_line_width(cr, 0.7);
             // Without a current point cairo_line_to acts as cairo_move_to, so the first star
             // needs no special case.
             for (auto& p : pts) cairo_line_to(cr, x + p[0] * w, y + p[1] * h);
             cairo_stroke(cr);
             for (auto& p : pts) glyphs::Sparkle(cr, x + p[0] * w, y + p[1] * h, 10, pal::kCyan);
         }},
        // Nebula clouds.
        {pal::kPink,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x1a0b3d), Hex(0x080418));
             Random rnd(8);
             // The colours take turns by i % 3: of the 14 clouds five are cyan, five pink and four
             // violet.
             for (int i = 0; i < 14; ++i)
                 Glow(cr, x + w * rnd.Range(0.1, 0.9), y + h * rnd.Range(0.1, 0.9),
                      rnd.Range(18, 45),
                      i % 3 == 0   ? pal::kCyan
                      : i % 3 == 1 ? pal::kPink
                                   : Hex(0x7a3cff),
                      0.35);
             // Stars come after the clouds here, so the glows do not veil them.
             Starfield(cr, x + w, y + h, 90, 4, 1.4);
         }},
        // A ringed planet.
        {pal::kGold,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x0f2a5c), Hex(0x050b1f));
             Starfield(cr, x + w, y + h, 80, 5, 1.3);
             glyphs::Planet(cr, x + w / 2, y + h / 2, 26, Hex(0xd9893b), Hex(0xffe1a8), 9, true);
         }},
        // A galaxy swirl.
        {Hex(0xb98cff),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x150a35), Hex(0x04020d));
             Starfield(cr, x + w, y + h, 60, 6, 1.2);
             double cx = x + w / 2, cy = y + h / 2;
             Random rnd(12);
             Saved(cr, [&] {
                 cairo_translate(cr, cx, cy);
                 cairo_scale(cr, 1.0, 0.75);
                 for (int arm = 0; arm < 2; ++arm)
                     for (int i = 0; i < 56; ++i) {
                         // t runs from 0 at the core towards 1 at the tip. Along it the arm winds
                         // 1.8 turns, its radius grows from 4 towards 52 with a jitter of up to 2,
                         // and the puffs shrink from 8 towards 3. The second arm starts half a
                         // turn later.
                         double t = i / 56.0;
                         double a = arm * std::numbers::pi + t * 3.6 * std::numbers::pi;
                         double r = 4 + t * 48 + rnd.Range(-2, 2);
                         Glow(cr, r * std::cos(a), r * std::sin(a), 3 + 5 * (1 - t),
                              Mix(Hex(0xffe6ff), Hex(0x7a5cff), t), 0.55);
                     }
             });
             // Drawn outside the flattened space above, so the core stays round, and last, so it
             // covers the crowded arm starts.
             Glow(cr, cx, cy, 16, Hex(0xfff2d8), 0.9);
         }},
        // A crescent moon.
        {Hex(0x9fe8ff),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x0c3a4f), Hex(0x03111c));
             Starfield(cr, x + w, y + h, 90, 7, 1.3);
             double cx = x + w / 2, cy = y + h / 2;
             Glow(cr, cx, cy, 50, Hex(0xbff3ff), 0.3);
             Saved(cr, [&] {
                 Circle(cr, cx, cy, 30);
                 Circle(cr, cx + 13, cy - 8, 26);
                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                 cairo_clip(cr);
                 LinearFill(cr, cx - 30, cy - 30, cx + 10, cy + 30,
                            {{0, Hex(0xffffff)}, {1, Hex(0x9fc8e0)}});
                 cairo_paint(cr);
             });
         }},
        // A comet streaking across.
        {pal::kOrange,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x2a0f3f), Hex(0x0a0514));
             Starfield(cr, x + w, y + h, 100, 8, 1.3);
             double hx = x + w * 0.7, hy = y + h * 0.35;
             // The tail is a narrow triangle from both sides of the head to a tip 10 beyond the
             // panel's left edge.
             cairo_move_to(cr, hx, hy - 6);
             cairo_line_to(cr, x - 10, y + h * 0.85);
             cairo_line_to(cr, hx + 5, hy + 4);
             cairo_close_path(cr);
             // The colour has faded to alpha 0 at the panel's edge, before the tip, so the tail
             // dissolves and is not cut off visibly.
             LinearFill(cr, hx, hy, x, y + h * 0.85,
                        {{0, Hex(0xffd48a, 0.9)}, {1, Hex(0xff5a8a, 0)}});
             cairo_fill(cr);
             // The glow of the head covers the blunt end of the tail.
             Glow(cr, hx, hy, 22, Hex(0xfff0c8), 0.9);
         }},
        // Orbits, the way the game's logo draws them.
        {pal::kCyan,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x0a1850), Hex(0x030615));
             Starfield(cr, x + w, y + h, 50, 9, 1.2);
             double cx = x + w / 2, cy = y + h / 2;
             for (int i = 0; i < 3; ++i)
                 Saved(cr, [&] {
                     cairo_translate(cr, cx, cy);
                     // An ellipse looks the same after half a turn, so steps of 60 degrees spread
                     // three of them evenly.
                     cairo_rotate(cr, i * std::numbers::pi / 3);
                     cairo_scale(cr, 1.0, 0.38);
                     Circle(cr, 0, 0, 44);
                     SetColor(cr, pal::kCyan, 0.7);
                     cairo_set_line_width(cr, 1.4);
                     // Stroking inside the scaled space squeezes the line as well: 1.4 at the far
                     // left and right ends, about 0.5 at the flat sides.
                     cairo_stroke(cr);
                 });
             for (int i = 0; i < 3; ++i) {
                 double a = i * std::numbers::pi / 3;
                 // The dots lie at 0, 60 and 120 degrees on an ellipse of their own, about 36 by
                 // 31, so changing the shape of the orbits does not move them.
                 Glow(cr, cx + 44 * std::cos(a) * std::cos(0.6), cy + 44 * std::sin(a) * 0.7, 6,
                      pal::kCyan, 0.9);
             }
             Glow(cr, cx, cy, 20, pal::kGold, 0.9);
             Circle(cr, cx, cy, 8);
             SetColor(cr, Hex(0xfff4c8));
             cairo_fill(cr);
         }},
        // Aurora bands.
        {pal::kGreen,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x07243a), Hex(0x02080f));
             Starfield(cr, x + w, y + h, 80, 10, 1.2);
             for (int band = 0; band < 4; ++band) {
                 // The bands start at 0.25, 0.41, 0.57 and 0.73 of the height.
                 double by = y + h * (0.25 + band * 0.16);
                 // Starts 5 outside the panel so that the round end of the stroke is clipped away.
                 cairo_move_to(cr, x - 5, by);
                 for (int i = 0; i <= 12; ++i) {
                     double px = x + w * i / 12.0;
                     // band * 1.7 shifts the wave of each band, so they do not run in parallel.
                     cairo_line_to(cr, px, by + 9 * std::sin(i * 0.9 + band * 1.7));
                 }
                 Rgba c = band % 2 ? Hex(0x4dffc3) : Hex(0x3ec6ff);
                 SetColor(cr, c, 0.45);
                 // Widths go 9, 8, 7, 6 from top to bottom.
                 cairo_set_line_width(cr, 9 - band);
                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                 cairo_stroke(cr);
             }
         }},
        // A rocket climbing away from a small planet.
        {Hex(0xff6a7a),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x1a1450), Hex(0x4a1040));
             Starfield(cr, x + w, y + h, 80, 11, 1.3);
             // The centre lies near the bottom edge, so the clip cuts the planet and it reads as
             // ground in the corner.
             glyphs::Planet(cr, x + w * 0.15, y + h * 0.92, 34, Hex(0x3a8ad8), Hex(0xb0f0ff), 12,
                            false);
             double cx = x + w * 0.56, cy = y + h * 0.44;
             // Exhaust trail back down to the planet.
             cairo_move_to(cr, cx - 8, cy + 20);
             cairo_curve_to(cr, cx - 20, cy + 60, x + w * 0.2, y + h * 0.7, x + w * 0.18,
                            y + h * 0.8);
             SetColor(cr, Hex(0xffd0a0, 0.35));
             cairo_set_line_width(cr, 9);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             // The path is kept for a second, thinner white stroke, which gives the trail a bright
             // core.
             cairo_stroke_preserve(cr);
             SetColor(cr, Hex(0xffffff, 0.5));
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
             // The rocket follows the trail so that it covers the trail's upper end.
             Saved(cr, [&] {
                 cairo_translate(cr, cx, cy);
                 cairo_rotate(cr, 0.35);
                 glyphs::Rocket(cr, 0, 0, 74);
             });
         }},
        // A black hole bending the light around it.
        {Hex(0xd07aff),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x2a0818), Hex(0x050106));
             Starfield(cr, x + w, y + h, 70, 13, 1.2);
             double cx = x + w / 2, cy = y + h / 2;
             Glow(cr, cx, cy, 62, Hex(0xff8a3a), 0.45);
             // Matter spiralling in.
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             // Four arms a quarter turn apart. Each turns 2.6 radians, about 149 degrees, while
             // its radius falls from 58 to 28, which brings it close to the bright ring drawn
             // below. The factor 1.25 stretches the swirl along the tall card.
             for (int arm = 0; arm < 4; ++arm) {
                 cairo_new_path(cr);
                 for (int i = 0; i <= 24; ++i) {
                     double t = i / 24.0, a = arm * std::numbers::pi / 2 + t * 2.6;
                     double rr = 58 - 30 * t;
                     cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a) * 1.25);
                 }
                 SetColor(cr, Hex(0xff7ab0), 0.35);
                 cairo_set_line_width(cr, 3);
                 cairo_stroke(cr);
             }
             // The far side of the disc, bent up over the hole by its pull.
             Circle(cr, cx, cy, 27);
             SetColor(cr, Hex(0xffb060), 0.35);
             cairo_set_line_width(cr, 9);
             cairo_stroke(cr);
             Circle(cr, cx, cy, 26);
             SetColor(cr, Hex(0xfff0c8), 0.9);
             cairo_set_line_width(cr, 2.2);
             cairo_stroke(cr);
             // The black disc ends at 21, just inside the halo, which spans 22.5 to 31.5, so it
             // takes nothing from the rings already drawn.
             Circle(cr, cx, cy, 21);
             SetColor(cr, Hex(0x000000));
             cairo_fill(cr);
             // The near side, flat across the front.
             Saved(cr, [&] {
                 // Comes after the black disc because this band has to pass across it.
                 cairo_translate(cr, cx, cy);
                 cairo_rotate(cr, -0.12);
                 // Flattens line widths too: the 26 wide stroke stays 26 at the left and right
                 // ends but is only 5.2 thick where it crosses the middle.
                 cairo_scale(cr, 1.0, 0.2);
                 Circle(cr, 0, 0, 50);
                 SetColor(cr, Hex(0xff9a40), 0.45);
                 cairo_set_line_width(cr, 26);
                 cairo_stroke(cr);
                 Circle(cr, 0, 0, 46);
                 // LinearFill only sets the source, so it can colour a stroke as well as a fill.
                 LinearFill(cr, -50, 0, 50, 0,
                            {{0, Hex(0xffd27a)}, {0.5, Hex(0xffffff)}, {1, Hex(0xff9a3a)}});
                 cairo_set_line_width(cr, 10);
                 cairo_stroke(cr);
             });
         }},
        // A satellite over the rim of the Earth.
        {Hex(0x7affd8),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x03202a), Hex(0x010a10));
             Starfield(cr, x + w, y + h, 70, 15, 1.2);
             // With its centre 40 below the panel and a radius of 80, just the top 40 of the globe
             // rises into view.
             glyphs::Planet(cr, x + w * 0.5, y + h + 40, 80, Hex(0x1f6ad8), Hex(0x5ad88a), 16,
                            false);
             // Centred on the highest point of that rim, so the haze spreads along the horizon.
             Glow(cr, x + w * 0.5, y + h - 40, 70, Hex(0x8ad8ff), 0.25);
             Satellite(cr, x + w * 0.5, y + h * 0.38, 64);
         }},
        // An astronaut drifting among the stars.
        {Hex(0xdfe6ff),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x1a2a6a), Hex(0x060a26));
             Starfield(cr, x + w, y + h, 90, 17, 1.3);
             // Laid down before the figure so that the light seems to come from behind it.
             Glow(cr, x + w * 0.5, y + h * 0.5, 50, Hex(0x8fa6ff), 0.35);
             Astronaut(cr, x + w * 0.5, y + h * 0.5, 74);
             glyphs::Sparkle(cr, x + w * 0.2, y + h * 0.2, 14, Hex(0xffffff));
             glyphs::Sparkle(cr, x + w * 0.82, y + h * 0.8, 12, pal::kGold);
         }},
    };
    int n = 0;
    for (const BackStyle& st : styles) {
        // st is captured by value: the table is a local of AddBacks and is gone by the time the
        // recipe is drawn.
        list.push_back({"card_back_" + std::to_string(++n), kCardW, kCardH, 2, [st](cairo_t* cr) {
                            // Fits the scene to the four numbers Back passes by adding the
                            // context. Capturing by reference is enough, as the call ends before
                            // this function does.
                            Back(cr, st.rim, [&](double x, double y, double w, double h) {
                                st.art(cr, x, y, w, h);
                            });
                        }});
    }
}

}  // namespace

// The entry point for other code; AddBacks and the drawing helpers are confined to the unnamed
// namespace.
void AddBackArt(RecipeList& list) {
    AddBacks(list);
}

}  // namespace nebrix::content
