#include <cmath>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

// The two pictures of a reminder on the desktop: the small app mark beside the title and the
// large picture beside the text.
namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

// A tile of deep space with the game's violet glow, like the sky behind Home.
void SpaceTile(cairo_t* cr, double size, double radius, uint32_t seed) {
    RoundedRect(cr, 0, 0, size, size, radius);
    cairo_clip(cr);
    RadialFill(cr, size * 0.3, size * 0.25, size * 0.05, size * 1.1,
               {{0, Hex(0x5a2aa8)}, {0.45, pal::kViolet}, {1, pal::kDeep}});
    cairo_paint(cr);
    Glow(cr, size * 0.8, size * 0.85, size * 0.5, pal::kPink, 0.25);
    Starfield(cr, size, size, static_cast<int>(size / 6), seed, size / 90.0);
}

void TileEdge(cairo_t* cr, double size, double radius) {
    RoundedRect(cr, 1.5, 1.5, size - 3, size - 3, radius - 1);
    SetColor(cr, pal::kCyan, 0.8);
    cairo_set_line_width(cr, size / 40.0);
    cairo_stroke(cr);
}

// A face-up card, turned by `angle` about its lower middle.
void Card(cairo_t* cr, double cx, double cy, double w, double angle, glyphs::Suit suit) {
    const double h = w * 1.4;
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        RoundedRect(cr, -w / 2 + 3, -h + 5, w, h, w * 0.1);
        SetColor(cr, Hex(0x000000), 0.35);
        cairo_fill(cr);
        RoundedRect(cr, -w / 2, -h, w, h, w * 0.1);
        LinearFill(cr, 0, -h, 0, 0, {{0, Hex(0xffffff)}, {1, Hex(0xdfe6ff)}});
        cairo_fill_preserve(cr);
        SetColor(cr, pal::kInk);
        cairo_set_line_width(cr, w / 40.0);
        cairo_stroke(cr);
        glyphs::SuitShape(cr, suit, 0, -h / 2, w * 0.55);
        // The corner marks are what shows of a card half under its neighbour.
        glyphs::SuitShape(cr, suit, -w * 0.3, -h + w * 0.22, w * 0.22);
        glyphs::SuitShape(cr, suit, w * 0.3, -h + w * 0.22, w * 0.22);
    });
}

// Small: the ringed planet of the logo on its tile, readable at 16 pixels.
void Small(cairo_t* cr) {
    const double s = 64;
    Saved(cr, [&] { SpaceTile(cr, s, 14, 11); });
    Glow(cr, 32, 33, 28, pal::kGold, 0.35);
    glyphs::Planet(cr, 32, 33, 15, Hex(0xe0903a), Hex(0xffe6b0), 5, true, -0.35);
    TileEdge(cr, s, 14);
}

// Large: three cards fanned under a planet, a gold coin and sparkles: rewards waiting.
void Large(cairo_t* cr) {
    const double s = 256;
    Saved(cr, [&] { SpaceTile(cr, s, 44, 29); });
    Glow(cr, 128, 150, 120, pal::kCyan, 0.25);
    Card(cr, 116, 222, 84, -0.45, glyphs::Suit::Spade);
    Card(cr, 140, 220, 84, 0.42, glyphs::Suit::Diamond);
    Card(cr, 128, 228, 90, 0.0, glyphs::Suit::Heart);
    glyphs::Planet(cr, 84, 72, 38, Hex(0x3a8ad8), Hex(0xbdf2ff), 3, true, 0.3);
    glyphs::Coin(cr, 196, 98, 62);
    glyphs::Sparkle(cr, 206, 42, 26, pal::kWhite);
    glyphs::Sparkle(cr, 40, 150, 18, pal::kGold);
    TileEdge(cr, s, 44);
}

}  // namespace

void AddNoticeArt(RecipeList& list) {
    list.push_back({"icon_1", 64, 64, 2, Small});
    list.push_back({"icon_2", 256, 256, 2, Large});
}

}  // namespace nebrix::content
