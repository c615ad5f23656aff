#include <cmath>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

struct Cloud {
    double x, y, r;
    uint32_t rgb;
    double alpha;
};

// Nebula: overlapping soft glows, then a sprinkle of dust inside each.
void Nebula(cairo_t* cr, std::initializer_list<Cloud> clouds, uint32_t seed) {
    Random rnd(seed);
    for (const Cloud& c : clouds) {
        Glow(cr, c.x, c.y, c.r, Hex(c.rgb), c.alpha);
        for (int i = 0; i < 6; ++i) {
            double a = rnd.Range(0, 6.283), d = rnd.Range(0.1, 0.6) * c.r;
            Glow(cr, c.x + d * std::cos(a), c.y + d * std::sin(a) * 0.6, c.r * rnd.Range(0.25, 0.5),
                 Lighter(Hex(c.rgb), 0.25), c.alpha * 0.5);
        }
    }
}

void MilkyWay(cairo_t* cr, double w, double h, uint32_t seed) {
    Saved(cr, [&] {
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.35);
        Random rnd(seed);
        for (int i = 0; i < 400; ++i) {
            double x = rnd.Range(-w * 0.7, w * 0.7);
            double y = (rnd.Uniform() + rnd.Uniform() + rnd.Uniform() - 1.5) * 110;
            SetColor(cr, Hex(0xdfe8ff), rnd.Range(0.2, 0.7));
            Circle(cr, x, y, rnd.Range(0.4, 1.3));
            cairo_fill(cr);
        }
        cairo_scale(cr, 1.0, 0.12);
        Glow(cr, 0, 0, w * 0.6, Hex(0x8fa6ff), 0.16);
    });
}

void HomeBackground(cairo_t* cr) {
    double w = 1920, h = 1080;
    LinearFill(cr, 0, 0, w * 0.3, h,
               {{0, Hex(0x1b1458)}, {0.55, Hex(0x0b1035)}, {1, Hex(0x04061a)}});
    cairo_paint(cr);
    Nebula(cr,
           {{320, 260, 520, 0x7a2ad0, 0.35},
            {1500, 780, 600, 0x1f6ad8, 0.3},
            {1250, 220, 380, 0xe2489f, 0.22},
            {600, 900, 420, 0x2ad8d0, 0.16}},
           5);
    MilkyWay(cr, w, h, 6);
    Starfield(cr, w, h, 700, 7, 3.2);
    glyphs::Planet(cr, 1640, 250, 130, Hex(0x3a5ad8), Hex(0x9ad8ff), 11, true, -0.3);
    glyphs::Planet(cr, 230, 880, 70, Hex(0xc2553a), Hex(0xffb07a), 12, false);
    glyphs::Planet(cr, 980, 130, 22, Hex(0x8a7ad0), Hex(0xe0d8ff), 13, false);
    // A soft vignette keeps the eye in the middle.
    RadialFill(cr, w / 2, h / 2, h * 0.4, w * 0.65,
               {{0, Hex(0x000000, 0)}, {1, Hex(0x000008, 0.55)}});
    cairo_paint(cr);
}

void GameBackground(cairo_t* cr) {
    double w = 1920, h = 1080;
    LinearFill(cr, 0, 0, 0, h, {{0, Hex(0x0e1440)}, {0.5, Hex(0x080c2c)}, {1, Hex(0x120a30)}});
    cairo_paint(cr);
    Nebula(cr,
           {{120, 150, 480, 0x5a2ad0, 0.32},
            {1820, 950, 520, 0xe2489f, 0.24},
            {1750, 120, 360, 0x1f8ad8, 0.28},
            {150, 1000, 380, 0x2ab8c8, 0.18}},
           15);
    Starfield(cr, w, h, 550, 17, 2.6, 0.85);
    glyphs::Planet(cr, 1790, 560, 90, Hex(0x2a9a7a), Hex(0xb8ffd8), 18, true, 0.3);
    glyphs::Planet(cr, 110, 520, 46, Hex(0xd0803a), Hex(0xffe0a8), 19, false);
    // The middle stays calm and dark so the cards read well.
    RadialFill(cr, w / 2, h * 0.45, 0, w * 0.42, {{0, Hex(0x050820, 0.45)}, {1, Hex(0x050820, 0)}});
    cairo_paint(cr);
}

struct PlanetStyle {
    uint32_t base, accent;
    bool rings;
    double tilt;
};

}  // namespace

void AddSpaceArt(RecipeList& list) {
    list.push_back({"background_home", 1920, 1080, 1, HomeBackground});
    list.push_back({"background_game", 1920, 1080, 1, GameBackground});
    const PlanetStyle planets[] = {
        {0x3a6ad8, 0x9fe0ff, false, -0.3}, {0xd9893b, 0xffe1a8, true, -0.35},
        {0xc23a3a, 0xff9a6a, false, 0.2},  {0x2aa86a, 0xb8ffd0, false, -0.1},
        {0x8a4ad8, 0xf0b8ff, true, 0.3},   {0xe0c07a, 0xfff2d0, true, -0.5},
        {0x1f9ab8, 0xd8fff8, false, 0.4},  {0x6a6a8a, 0xc8c8e0, false, 0.0},
        {0xe0508a, 0xffd0e0, true, 0.15},  {0x3a3ab0, 0x6ad8ff, true, -0.2},
    };
    for (int i = 0; i < 10; ++i) {
        PlanetStyle p = planets[i];
        uint32_t seed = 40u + static_cast<uint32_t>(i);
        list.push_back({"planet_" + std::to_string(i + 1), 240, 240, 2, [p, seed](cairo_t* cr) {
                            glyphs::Planet(cr, 120, 120, p.rings ? 68 : 92, Hex(p.base),
                                           Hex(p.accent), seed, p.rings, p.tilt);
                        }});
    }
}

}  // namespace nebrix::content
