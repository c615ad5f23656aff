/*
 * Registers ten planet sprites, planet_1 to planet_10, each pairing one row of a colour and shape
 * table with its own seed from 40 to 49.
 */
#include <cmath>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

struct PlanetStyle {
    uint32_t base, accent;
    bool rings;
    double tilt;
};

}  // namespace

void AddSpaceArt(RecipeList& list) {
    const PlanetStyle planets[] = {
        {0x3a6ad8, 0x9fe0ff, false, -0.3}, {0xd9893b, 0xffe1a8, true, -0.35},
        {0xc23a3a, 0xff9a6a, false, 0.2},  {0x2aa86a, 0xb8ffd0, false, -0.1},
        {0x8a4ad8, 0xf0b8ff, true, 0.3},   {0xe0c07a, 0xfff2d0, true, -0.5},
        {0x1f9ab8, 0xd8fff8, false, 0.4},  {0x6a6a8a, 0xc8c8e0, false, 0.0},
        {0xe0508a, 0xffd0e0, true, 0.15},  {0x3a3ab0, 0x6ad8ff, true, -0.2},
    };
    // The bound matches the ten table rows, so the two must change together.
    for (int i = 0; i < 10; ++i) {
        PlanetStyle p = planets[i];
        uint32_t seed = 40u + static_cast<uint32_t>(i);
        // The style and seed are captured by value because the recipe draws long after this
        // function's locals are gone.
        list.push_back({"planet_" + std::to_string(i + 1), 240, 240, 2, [p, seed](cairo_t* cr) {
                            glyphs::Planet(cr, 120, 120, p.rings ? 68 : 92, Hex(p.base),
                                           Hex(p.accent), seed, p.rings, p.tilt);
                        }});
    }
}

}  // namespace nebrix::content
