#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Drawing helpers shared by the sprite recipes: colours, gradients, glows, common paths.
namespace nebrix::content::paint {

// The card sprites' size in pixels at scale 1.
inline constexpr int kCardW = 130, kCardH = 180;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);
Rgba Lighter(Rgba c, double amount);
Rgba Darker(Rgba c, double amount);

struct Stop {
    double at;
    Rgba color;
};

void SetColor(cairo_t* cr, Rgba c);
void SetColor(cairo_t* cr, Rgba c, double alpha);
void LinearFill(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<Stop> stops);
void RadialFill(cairo_t* cr, double cx, double cy, double r0, double r1,
                std::initializer_list<Stop> stops);

// The shared palette.
namespace palette {
inline const Rgba kNavy = Hex(0x0b1030);
inline const Rgba kDeep = Hex(0x070a1f);
inline const Rgba kViolet = Hex(0x3a1a78);
inline const Rgba kBlue = Hex(0x1f3a8f);
inline const Rgba kCyan = Hex(0x3ee6ff);
inline const Rgba kGold = Hex(0xffc93c);
inline const Rgba kGoldDark = Hex(0xb8740a);
inline const Rgba kPink = Hex(0xe2489f);
inline const Rgba kRed = Hex(0xd3203f);
inline const Rgba kInk = Hex(0x1b1f33);
inline const Rgba kGreen = Hex(0x3bd16f);
inline const Rgba kOrange = Hex(0xff8a1f);
inline const Rgba kWhite = Hex(0xffffff);
}  // namespace palette

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A star with `points` tips; inner radius as a share of the outer one.
void StarPath(cairo_t* cr, double cx, double cy, double r, int points, double inner,
              double rotation = 0.0);
// A soft round glow that fades to nothing at `r`.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgba c, double alpha = 1.0);
// Fills the current path with a glow around its outline by stroking wider, fainter copies.
void GlowStroke(cairo_t* cr, Rgba c, double width, int layers, double alpha);
// Scatters twinkling stars over a w x h area.
void Starfield(cairo_t* cr, double w, double h, int count, uint32_t seed, double maxRadius,
               double brightness = 1.0);
// Bold DejaVu Sans text centred on (cx, cy); `maxWidth` > 0 shrinks it to fit.
void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size,
              double maxWidth = 0.0);
// Outlined, gradient-filled title text: the look of every label baked into a sprite.
void FancyText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgba top,
               Rgba bottom, Rgba outline, double maxWidth = 0.0);

class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double Uniform();  // 0 .. 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint32_t state_;
};

// Runs `draw` between cairo_save and cairo_restore.
void Saved(cairo_t* cr, const std::function<void()>& draw);

// The current path as a white interface symbol on a 100 x 100 tile: dark outline, pale fill.
void InkFill(cairo_t* cr);

}  // namespace nebrix::content::paint
