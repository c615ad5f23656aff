#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

// Full-screen backdrops. Everything soft (sky, nebulae, haze, vignette) is painted at a quarter of
// the resolution and smoothly enlarged: a blur loses nothing that way and it is the costly part.
// Stars and planets are drawn crisp on top. The middle of every table backdrop stays calm and
// dark so the cards read well, and planets keep clear of the columns of item buttons at both edges.
namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {
constexpr double kW = 1920, kH = 1080;

void SoftLayer(cairo_t* cr, int k, const std::function<void(cairo_t*)>& draw) {
    int sw = static_cast<int>(std::ceil(kW / k)), sh = static_cast<int>(std::ceil(kH / k));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_t* c = cairo_create(s);
    cairo_scale(c, 1.0 / k, 1.0 / k);
    draw(c);
    cairo_destroy(c);
    Saved(cr, [&] {
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
    });
    cairo_surface_destroy(s);
}

struct Cloud {
    double x, y, r;
    uint32_t rgb;
    double alpha;
};

// Nebula: overlapping soft glows, then smaller puffs inside each.
void Nebula(cairo_t* cr, std::initializer_list<Cloud> clouds, uint32_t seed) {
    Random rnd(seed);
    for (const Cloud& c : clouds) {
        Glow(cr, c.x, c.y, c.r, Hex(c.rgb), c.alpha);
        for (int i = 0; i < 6; ++i) {
            double a = rnd.Range(0, 2 * std::numbers::pi), d = rnd.Range(0.1, 0.6) * c.r;
            Glow(cr, c.x + d * std::cos(a), c.y + d * std::sin(a) * 0.6, c.r * rnd.Range(0.25, 0.5),
                 Lighter(Hex(c.rgb), 0.25), c.alpha * 0.5);
        }
    }
}

void Sky(cairo_t* cr, uint32_t top, uint32_t mid, uint32_t bottom) {
    LinearFill(cr, 0, 0, kW * 0.25, kH, {{0, Hex(top)}, {0.55, Hex(mid)}, {1, Hex(bottom)}});
    cairo_paint(cr);
}

// Darkens the middle where the cards lie, and the far edges a little.
void CalmMiddle(cairo_t* cr, double strength) {
    RadialFill(cr, kW / 2, kH * 0.45, 0, kW * 0.42,
               {{0, Hex(0x050820, 0.5 * strength)}, {1, Hex(0x050820, 0)}});
    cairo_paint(cr);
    RadialFill(cr, kW / 2, kH / 2, kH * 0.45, kW * 0.62,
               {{0, Hex(0x000000, 0)}, {1, Hex(0x000008, 0.45)}});
    cairo_paint(cr);
}

void MilkyWayHaze(cairo_t* cr, double angle, uint32_t rgb) {
    Saved(cr, [&] {
        cairo_translate(cr, kW / 2, kH / 2);
        cairo_rotate(cr, angle);
        cairo_scale(cr, 1.0, 0.12);
        Glow(cr, 0, 0, kW * 0.6, Hex(rgb), 0.18);
    });
}

void MilkyWayDust(cairo_t* cr, double angle, uint32_t seed) {
    Saved(cr, [&] {
        cairo_translate(cr, kW / 2, kH / 2);
        cairo_rotate(cr, angle);
        Random rnd(seed);
        for (int i = 0; i < 380; ++i) {
            double x = rnd.Range(-kW * 0.7, kW * 0.7);
            double y = (rnd.Uniform() + rnd.Uniform() + rnd.Uniform() - 1.5) * 110;
            SetColor(cr, Hex(0xdfe8ff), rnd.Range(0.2, 0.7));
            Circle(cr, x, y, rnd.Range(0.4, 1.3));
            cairo_fill(cr);
        }
    });
}

// A spiral galaxy seen at a slant: soft arms here, its bright knots drawn crisp by the caller.
void GalaxyArms(cairo_t* cr, double cx, double cy, double r, double tilt, uint32_t seed) {
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1.0, 0.45);
        Glow(cr, 0, 0, r * 1.15, Hex(0x4a5ad8), 0.35);
        Random rnd(seed);
        for (int arm = 0; arm < 2; ++arm)
            for (int i = 0; i < 90; ++i) {
                double t = i / 90.0;
                double a = arm * std::numbers::pi + t * 3.2 * std::numbers::pi;
                double rr = r * (0.08 + 0.9 * t) + rnd.Range(-r * 0.04, r * 0.04);
                Glow(cr, rr * std::cos(a), rr * std::sin(a), r * (0.16 - 0.07 * t),
                     Mix(Hex(0xfff0e0), Hex(0x7aa0ff), t), 0.28);
            }
        Glow(cr, 0, 0, r * 0.35, Hex(0xfff2d8), 0.9);
    });
}

void GalaxyKnots(cairo_t* cr, double cx, double cy, double r, double tilt, uint32_t seed) {
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        Random rnd(seed);
        for (int arm = 0; arm < 2; ++arm)
            for (int i = 0; i < 70; ++i) {
                double t = rnd.Uniform();
                double a =
                    arm * std::numbers::pi + t * 3.2 * std::numbers::pi + rnd.Range(-0.15, 0.15);
                double rr = r * (0.1 + 0.9 * t);
                SetColor(cr, Hex(t < 0.3 ? 0xfff0d0 : 0xcfe0ff), rnd.Range(0.3, 0.85));
                Circle(cr, rr * std::cos(a), rr * std::sin(a) * 0.45, rnd.Range(0.6, 1.8));
                cairo_fill(cr);
            }
    });
}

// The sky of Home without planets of its own: the level map's planets stand on it.
void HomeSky(cairo_t* cr) {
    SoftLayer(cr, 6, [](cairo_t* c) {
        Sky(c, 0x1b1458, 0x0b1035, 0x04061a);
        Nebula(c,
               {{320, 260, 520, 0x7a2ad0, 0.35},
                {1500, 780, 600, 0x1f6ad8, 0.3},
                {1250, 220, 380, 0xe2489f, 0.22},
                {600, 900, 420, 0x2ad8d0, 0.16}},
               5);
        MilkyWayHaze(c, -0.35, 0x8fa6ff);
        RadialFill(c, kW / 2, kH / 2, kH * 0.4, kW * 0.65,
                   {{0, Hex(0x000000, 0)}, {1, Hex(0x000008, 0.55)}});
        cairo_paint(c);
    });
    MilkyWayDust(cr, -0.35, 6);
    Starfield(cr, kW, kH, 700, 7, 3.2);
}

void HomeBackground(cairo_t* cr) {
    HomeSky(cr);
    glyphs::Planet(cr, 1640, 250, 130, Hex(0x3a5ad8), Hex(0x9ad8ff), 11, true, -0.3);
    glyphs::Planet(cr, 230, 880, 70, Hex(0xc2553a), Hex(0xffb07a), 12, false);
    glyphs::Planet(cr, 980, 130, 22, Hex(0x8a7ad0), Hex(0xe0d8ff), 13, false);
}

// Violet and pink nebula, a teal ringed planet at the lower right.
void GameNebula(cairo_t* cr) {
    SoftLayer(cr, 6, [](cairo_t* c) {
        LinearFill(c, 0, 0, 0, kH, {{0, Hex(0x0e1440)}, {0.5, Hex(0x080c2c)}, {1, Hex(0x120a30)}});
        cairo_paint(c);
        Nebula(c,
               {{120, 150, 480, 0x5a2ad0, 0.32},
                {1820, 950, 520, 0xe2489f, 0.24},
                {1750, 120, 360, 0x1f8ad8, 0.28},
                {150, 1000, 380, 0x2ab8c8, 0.18}},
               15);
        CalmMiddle(c, 0.9);
    });
    Starfield(cr, kW, kH, 550, 17, 2.6, 0.85);
    glyphs::Planet(cr, 1800, 930, 84, Hex(0x2a9a7a), Hex(0xb8ffd8), 18, true, 0.3);
    glyphs::Planet(cr, 100, 820, 46, Hex(0xd0803a), Hex(0xffe0a8), 19, false);
}

// A blue spiral galaxy over the upper left, a small icy moon at the right.
void GameGalaxy(cairo_t* cr) {
    SoftLayer(cr, 6, [](cairo_t* c) {
        Sky(c, 0x0a1a4a, 0x06102e, 0x030818);
        Nebula(c, {{1700, 900, 460, 0x1f6ad8, 0.22}, {200, 980, 300, 0x6a3ad0, 0.18}}, 21);
        GalaxyArms(c, 330, 200, 420, -0.35, 22);
        CalmMiddle(c, 1.0);
    });
    GalaxyKnots(cr, 330, 200, 420, -0.35, 23);
    Starfield(cr, kW, kH, 520, 24, 2.6, 0.85);
    glyphs::Planet(cr, 1790, 790, 58, Hex(0x7ab8d8), Hex(0xeaf8ff), 25, false);
    glyphs::Planet(cr, 1560, 130, 20, Hex(0xb07ad8), Hex(0xf0e0ff), 26, false);
}

// A red giant rising at the lower right, warm crimson clouds, a ringed violet planet at the
// lower left.
void GameRedGiant(cairo_t* cr) {
    SoftLayer(cr, 6, [](cairo_t* c) {
        Sky(c, 0x2a0c2e, 0x140820, 0x0a0412);
        Nebula(c,
               {{200, 200, 460, 0xc0305a, 0.26},
                {900, 1050, 420, 0xff6a3a, 0.14},
                {1900, 300, 380, 0x8a2ad0, 0.22}},
               31);
        // The star's corona.
        Glow(c, 1880, 1120, 620, Hex(0xff7a2a), 0.5);
        Glow(c, 1880, 1120, 380, Hex(0xffb04a), 0.6);
        CalmMiddle(c, 1.0);
    });
    Starfield(cr, kW, kH, 480, 32, 2.4, 0.8);
    Saved(cr, [&] {
        Circle(cr, 1900, 1150, 260);
        RadialFill(cr, 1800, 1020, 20, 300,
                   {{0, Hex(0xfff2c0)}, {0.45, Hex(0xffa040)}, {1, Hex(0xd0401a)}});
        cairo_fill(cr);
    });
    glyphs::Planet(cr, 130, 840, 50, Hex(0x7a3ad0), Hex(0xf0b8ff), 33, true, -0.4);
}

// Green and teal aurora curtains along the top, a grey moon's rim along the bottom.
void GameAurora(cairo_t* cr) {
    SoftLayer(cr, 6, [](cairo_t* c) {
        Sky(c, 0x04202e, 0x041424, 0x020a14);
        // Curtains: rays hanging from a wavy line, each of its own brightness, soft below their
        // foot and fading out far above it.
        Random rays(44);
        for (int band = 0; band < 2; ++band)
            for (int i = 0; i <= 130; ++i) {
                double x = kW * i / 130.0 + rays.Range(-6, 6);
                double foot = 250 + band * 80 + 60 * std::sin(i * 0.07 + band * 2.3);
                double len = 150 + 90 * rays.Uniform();
                double a = (band ? 0.22 : 0.3) * rays.Range(0.3, 1.0);
                Rgba tone = band ? Hex(0x3ec6ff) : Hex(0x4dffb0);
                auto at = [&](double alpha) { return Rgba{tone.r, tone.g, tone.b, alpha}; };
                cairo_move_to(c, x, foot + 30);
                cairo_line_to(c, x, foot - len);
                LinearFill(c, 0, foot + 30, 0, foot - len,
                           {{0, at(0)}, {0.15, at(a)}, {0.4, at(a * 0.5)}, {1, at(0)}});
                cairo_set_line_width(c, 18);
                cairo_stroke(c);
            }
        Nebula(c, {{1700, 700, 360, 0x2ad8a0, 0.14}, {220, 700, 320, 0x1f6ad8, 0.16}}, 41);
        CalmMiddle(c, 1.0);
        // Earthshine over the moon's horizon.
        Saved(c, [&] {
            cairo_scale(c, 1.0, 0.18);
            Glow(c, kW / 2, (kH + 60) / 0.18, kW * 0.7, Hex(0x8ad8ff), 0.3);
        });
    });
    Starfield(cr, kW, kH * 0.8, 420, 42, 2.4, 0.8);
    // The moon's rim: a very wide, very flat disc along the bottom edge.
    Saved(cr, [&] {
        cairo_rectangle(cr, 0, 0, kW, kH);
        cairo_clip(cr);
        cairo_translate(cr, kW / 2, kH + 1700);
        Circle(cr, 0, 0, 1760);
        LinearFill(cr, 0, -1760, 0, -1660, {{0, Hex(0x9aa6c0)}, {1, Hex(0x2a3048)}});
        cairo_fill(cr);
        Random rnd(43);
        for (int i = 0; i < 26; ++i) {
            double a = rnd.Range(-0.52, 0.52) - std::numbers::pi / 2, d = rnd.Range(1700, 1752);
            double x = d * std::cos(a), y = d * std::sin(a), r = rnd.Range(6, 22);
            Saved(cr, [&] {
                cairo_translate(cr, x, y);
                cairo_scale(cr, 1.0, 0.35);
                Circle(cr, 0, 0, r);
                SetColor(cr, Hex(0x1a2036, 0.55));
                cairo_fill(cr);
            });
        }
        Circle(cr, 0, 0, 1760);
        SetColor(cr, Hex(0xd8f0ff, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// A deep field: far galaxies like grains of light, a banded gas giant in the lower left corner.
void GameDeepField(cairo_t* cr) {
    SoftLayer(cr, 6, [](cairo_t* c) {
        Sky(c, 0x0c0a26, 0x060618, 0x03030c);
        Nebula(c, {{1500, 200, 420, 0x3a4ad8, 0.16}, {900, 1000, 380, 0x8a3ad0, 0.12}}, 51);
        MilkyWayHaze(c, 0.25, 0xb0a0ff);
        CalmMiddle(c, 1.0);
    });
    Random rnd(52);
    for (int i = 0; i < 34; ++i) {
        double x = rnd.Range(0, kW), y = rnd.Range(0, kH), r = rnd.Range(4, 11);
        Saved(cr, [&] {
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rnd.Range(0, std::numbers::pi));
            cairo_scale(cr, 1.0, rnd.Range(0.3, 0.7));
            Glow(cr, 0, 0, r * 2.2, rnd.Uniform() < 0.5 ? Hex(0xffe0c0) : Hex(0xc0d8ff), 0.55);
        });
    }
    MilkyWayDust(cr, 0.25, 53);
    Starfield(cr, kW, kH, 600, 54, 2.4, 0.8);
    glyphs::Planet(cr, -50, 930, 220, Hex(0xc0804a), Hex(0xffe0b0), 55, false, 0.2);
    glyphs::Planet(cr, 1500, 190, 34, Hex(0x4a8ad8), Hex(0xc0e8ff), 56, false);
}

}  // namespace

void AddBackgroundArt(RecipeList& list) {
    list.push_back({"background_home", 1920, 1080, 1, HomeBackground});
    list.push_back({"background_map", 1920, 1080, 1, HomeSky});
    const std::function<void(cairo_t*)> games[] = {GameNebula, GameGalaxy, GameRedGiant, GameAurora,
                                                   GameDeepField};
    int n = 0;
    for (const auto& draw : games)
        list.push_back({"background_game_" + std::to_string(++n), 1920, 1080, 1, draw});
    list.push_back({"background_game", 1920, 1080, 1, {}, "background_game_1"});
}

}  // namespace nebrix::content
