/*
 * Paints planets, markers and button icons, and registers them by name in the recipe list. The
 * planets come from one table: each row is copied into a callback with its own seed, and
 * DrawMapPlanet later turns the row into a globe with optional cap, storms and moons painted over
 * it. The remaining entries are separate cairo drawings. Nothing is painted during registration,
 * and since the seeds are fixed, a planet's storms land in the same places on every draw.
 */
#include <cmath>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

// The level map's planets and signs, and the icons of Home's round buttons.
namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

// One entry a planet of the map. Colours, rings, moons and caps vary together so that no two
// planets read alike even at a glance.
struct MapPlanet {
    uint32_t base, accent;
    bool rings;
    // Handed to glyphs::Planet with the rings flag; the rows without rings keep it at zero.
    double tilt;
    int moons;   // 0..2 small moons
    bool ice;    // a pale polar cap
    bool spots;  // dark storms
};

// Row order is part of the result: the first row becomes map_planet_1 with seed 90, the last
// map_planet_11 with seed 100. Inserting a row in the middle renames and reseeds every planet
// after it, so new ones belong at the end.
const MapPlanet kPlanets[] = {
    {0x3a8ad8, 0xbdf2ff, false, 0.0, 1, true, false},
    {0xe0903a, 0xffe6b0, true, -0.35, 0, false, true},
    {0xc2383a, 0xffa070, false, 0.0, 2, false, true},
    {0x2aa86a, 0xc8ffd8, true, 0.25, 0, true, false},
    {0x8a48d8, 0xf4c0ff, true, -0.15, 1, false, false},
    {0xd8c070, 0xfff4d8, false, 0.0, 0, false, true},
    {0x18a0b8, 0xe0fffa, true, 0.45, 2, true, false},
    {0x707090, 0xd8d8f0, false, 0.0, 1, false, true},
    {0xe05088, 0xffd8e8, true, -0.5, 0, false, false},
    {0x3038b0, 0x70e0ff, false, 0.0, 2, true, true},
    {0xf0d040, 0xfff8c8, true, 0.1, 1, false, false},
};

void Moon(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    Glow(cr, cx, cy, r * 2.2, c, 0.25);
    Circle(cr, cx, cy, r);
    // The gradient starts up and to the left of the centre, so the highlight sits there and the
    // far lower right edge reaches the darkest stop.
    RadialFill(cr, cx - r * 0.4, cy - r * 0.4, r * 0.1, r * 1.2,
               {{0, Lighter(c, 0.5)}, {0.7, c}, {1, Darker(c, 0.5)}});
    cairo_fill(cr);
}

void DrawMapPlanet(cairo_t* cr, const MapPlanet& p, uint32_t seed) {
    // Ringed globes are smaller, which leaves room for the rings inside the 300 unit picture.
    const double cx = 150, cy = 150, r = p.rings ? 82 : 100;
    glyphs::Planet(cr, cx, cy, r, Hex(p.base), Hex(p.accent), seed, p.rings, p.tilt);
    if (p.ice) {
        Saved(cr, [&] {
            // The cap is clipped to the disc, one unit inside its edge, because its ellipse
            // reaches above the globe: for r 100 it spans y 39 to 77 while the globe starts at 50.
            Circle(cr, cx, cy, r - 1);
            cairo_clip(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, cy - r * 0.92);
            cairo_scale(cr, 1.0, 0.35);
            Circle(cr, 0, 0, r * 0.55);
            // The restore undoes only the squash. cairo keeps the path outside its saved state, so
            // the ellipse survives and is filled in normal coordinates.
            cairo_restore(cr);
            SetColor(cr, Hex(0xf4fbff, 0.8));
            cairo_fill(cr);
        });
    }
    if (p.spots) {
        // A fresh generator on each call gives the same three storms every time; planet 2, with
        // seed 91, starts from 640. The draws are taken in the order x, y, size, so reordering
        // them moves the storms.
        Random rnd(seed * 7u + 3u);
        Saved(cr, [&] {
            Circle(cr, cx, cy, r - 1);
            cairo_clip(cr);
            for (int i = 0; i < 3; ++i) {
                double sx = cx + rnd.Range(-0.5, 0.5) * r, sy = cy + rnd.Range(-0.4, 0.5) * r;
                double sr = rnd.Range(0.08, 0.18) * r;
                cairo_save(cr);
                cairo_translate(cr, sx, sy);
                cairo_scale(cr, 1.6, 1.0);
                Circle(cr, 0, 0, sr);
                cairo_restore(cr);
                SetColor(cr, Darker(Hex(p.base), 0.45), 0.55);
                cairo_fill(cr);
            }
        });
    }
    // Moon positions, upper right then lower left. The two entries are the reason a row may ask
    // for at most 2 moons; a third needs a new position here.
    const double moonAt[][2] = {{262, 70}, {40, 242}};
    for (int m = 0; m < p.moons; ++m)
        Moon(cr, moonAt[m][0], moonAt[m][1], m == 0 ? 16 : 11,
             Mix(Hex(p.accent), Hex(0xb0b0c8), 0.5));
}

void Spin(cairo_t* cr) {
    Glow(cr, 50, 50, 48, pal::kCyan, 0.3);
    const Rgba slices[] = {Hex(0xff5a7a), Hex(0xffc93c), Hex(0x3bd16f),
                           Hex(0x3ea6ff), Hex(0xb86aff), Hex(0xff8a1f)};
    for (int i = 0; i < 6; ++i) {
        // Six 60 degree slices, the first starting at the top and the rest following clockwise.
        // Beginning each path at the hub makes cairo join the arc to it, which gives a wedge.
        double a0 = i * M_PI / 3 - M_PI / 2, a1 = a0 + M_PI / 3;
        cairo_move_to(cr, 50, 52);
        cairo_arc(cr, 50, 52, 36, a0, a1);
        cairo_close_path(cr);
        SetColor(cr, slices[i]);
        cairo_fill(cr);
    }
    Circle(cr, 50, 52, 36);
    SetColor(cr, Hex(0x2a1050));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Circle(cr, 50, 52, 8);
    SetColor(cr, pal::kGold);
    cairo_fill(cr);
    // The pointer is drawn last because its tip at y 24 reaches 8 units into the wheel, whose top
    // edge is at 16.
    cairo_move_to(cr, 42, 8);
    cairo_line_to(cr, 58, 8);
    cairo_line_to(cr, 50, 24);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2a1050));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Quest(cairo_t* cr) {
    Glow(cr, 50, 50, 48, pal::kGreen, 0.3);
    RoundedRect(cr, 22, 16, 56, 72, 7);
    LinearFill(cr, 0, 16, 0, 88, {{0, Hex(0xfff6e0)}, {1, Hex(0xe0c890)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x4a2a08));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 36, 10, 28, 14, 4);
    SetColor(cr, Hex(0x8a5a20));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Rows at y 38, 54 and 70, each a tick and a line; the two are stroked separately since
        // their colour and width differ.
        double y = 38 + i * 16;
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 35, y + 5);
        cairo_line_to(cr, 44, y - 5);
        SetColor(cr, pal::kGreen);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, 70, y);
        SetColor(cr, Hex(0x8a6a40));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void Daily(cairo_t* cr) {
    Glow(cr, 50, 50, 48, pal::kOrange, 0.3);
    RoundedRect(cr, 16, 22, 68, 62, 8);
    SetColor(cr, Hex(0xfdf6ff));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3a0a20));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 16, 22, 68, 20, 8);
    LinearFill(cr, 0, 22, 0, 42, {{0, Hex(0xff6a6a)}, {1, Hex(0xc02040)}});
    cairo_fill(cr);
    for (int side : {32, 68}) {
        RoundedRect(cr, side - 4, 14, 8, 16, 3);
        SetColor(cr, Hex(0x5a5a70));
        cairo_fill(cr);
    }
    SetColor(cr, Hex(0x3a1a78));
    TextPath(cr, "28", 50, 64, 28);
    cairo_fill(cr);
}

void Timed(cairo_t* cr) {
    Glow(cr, 50, 50, 48, pal::kGold, 0.3);
    Circle(cr, 50, 54, 34);
    LinearFill(cr, 0, 20, 0, 88, {{0, Hex(0xe8f4ff)}, {1, Hex(0x9ab0d8)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1b1f33));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Both hands go into one path and are stroked together, still in the dark colour of the rim;
    // the second move_to starts the other hand from the centre again.
    cairo_move_to(cr, 50, 54);
    cairo_line_to(cr, 50, 32);
    cairo_move_to(cr, 50, 54);
    cairo_line_to(cr, 64, 62);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    RoundedRect(cr, 42, 10, 16, 10, 3);
    SetColor(cr, Hex(0x1b1f33));
    cairo_fill(cr);
    glyphs::Coin(cr, 76, 78, 30);
}

void Bag(cairo_t* cr) {
    Glow(cr, 50, 50, 48, pal::kViolet, 0.4);
    // The handle comes first, so the body and its outline cover the open ends at y 30.
    cairo_move_to(cr, 36, 30);
    cairo_curve_to(cr, 36, 8, 64, 8, 64, 30);
    SetColor(cr, Hex(0x5a3010));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    RoundedRect(cr, 18, 30, 64, 58, 14);
    LinearFill(cr, 0, 30, 0, 88, {{0, Hex(0xc88a4a)}, {1, Hex(0x7a4418)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3a1a06));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 18, 44, 64, 12, 4);
    SetColor(cr, Hex(0x5a3010));
    cairo_fill(cr);
    RoundedRect(cr, 42, 42, 16, 16, 3);
    SetColor(cr, pal::kGold);
    cairo_fill(cr);
}

}  // namespace

void AddMapArt(RecipeList& list) {
    int n = 0;
    for (const MapPlanet& p : kPlanets) {
        // Taken before n is raised in the next statement, so names count from 1 and seeds from 90.
        // The callback copies the row and the seed and does not depend on n or the loop.
        uint32_t seed = 90u + static_cast<uint32_t>(n);
        list.push_back({"map_planet_" + std::to_string(++n), 300, 300, 2,
                        [p, seed](cairo_t* cr) { DrawMapPlanet(cr, p, seed); }});
    }
    list.push_back({"map_glow", 200, 200, 2,
                    [](cairo_t* cr) { Glow(cr, 100, 100, 100, Hex(0xffffff), 0.9); }});
    list.push_back({"map_lock", 100, 100, 2, [](cairo_t* cr) {
                        Circle(cr, 50, 50, 44);
                        SetColor(cr, Hex(0x05071a, 0.72));
                        cairo_fill_preserve(cr);
                        SetColor(cr, Hex(0xb8c0ff, 0.7));
                        cairo_set_line_width(cr, 3);
                        cairo_stroke(cr);
                        glyphs::Padlock(cr, 50, 50, 56);
                    }});
    list.push_back({"map_dot", 24, 24, 2, [](cairo_t* cr) {
                        Glow(cr, 12, 12, 12, pal::kCyan, 0.5);
                        Circle(cr, 12, 12, 5);
                        SetColor(cr, Hex(0xe8f8ff));
                        cairo_fill(cr);
                    }});
    // The "you are here" marker: a rocket parked above the current planet.
    list.push_back({"map_marker", 120, 140, 2, [](cairo_t* cr) {
                        Glow(cr, 60, 60, 60, pal::kGold, 0.45);
                        // The pointer goes under the disc: its base at y 100 is hidden by the
                        // disc's lower edge, leaving just the part down to the tip at 136 visible.
                        cairo_move_to(cr, 60, 136);
                        cairo_line_to(cr, 40, 100);
                        cairo_line_to(cr, 80, 100);
                        cairo_close_path(cr);
                        SetColor(cr, pal::kGold);
                        cairo_fill(cr);
                        Circle(cr, 60, 60, 46);
                        LinearFill(cr, 0, 14, 0, 106, {{0, Hex(0xfff0a0)}, {1, pal::kGoldDark}});
                        cairo_fill_preserve(cr);
                        SetColor(cr, Hex(0x5a3000));
                        cairo_set_line_width(cr, 4);
                        cairo_stroke(cr);
                        Circle(cr, 60, 60, 36);
                        SetColor(cr, Hex(0x1a1040));
                        cairo_fill(cr);
                        glyphs::Rocket(cr, 60, 60, 58);
                    }});
    // An orbit around the current planet: a faint dashed ring that stays still while its moons
    // (map_moon) ride it; only the small moons move, so the turn costs the window little.
    list.push_back({"map_orbit", 200, 200, 2, [](cairo_t* cr) {
                        // Radius 90 in a 200 unit picture keeps a margin of 10 around the ring,
                        // enough for the line width.
                        Circle(cr, 100, 100, 90);
                        const double dash[] = {10, 9};
                        cairo_set_dash(cr, dash, 2, 0);
                        SetColor(cr, Hex(0xbfe8ff, 0.5));
                        cairo_set_line_width(cr, 2.5);
                        cairo_stroke(cr);
                    }});
    list.push_back({"map_moon", 32, 32, 2, [](cairo_t* cr) {
                        Glow(cr, 16, 16, 16, pal::kCyan, 0.8);
                        Circle(cr, 16, 16, 7);
                        RadialFill(cr, 13, 13, 1, 8, {{0, Hex(0xffffff)}, {1, Hex(0x9fd8ff)}});
                        cairo_fill(cr);
                    }});
    list.push_back({"icon_spin", 100, 100, 2, Spin});
    list.push_back({"icon_quest", 100, 100, 2, Quest});
    list.push_back({"icon_daily", 100, 100, 2, Daily});
    list.push_back({"icon_timed", 100, 100, 2, Timed});
    list.push_back({"icon_bag", 100, 100, 2, Bag});
}

}  // namespace nebrix::content
