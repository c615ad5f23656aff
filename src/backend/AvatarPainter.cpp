// The provider's drawn avatars: six space badges the player picks from on the authorize page.

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <cairo.h>

#include "backend/OAuthProvider.h"

namespace nebrix::backend {
namespace {

struct Rgb {
    double r, g, b;
};

// Takes 0xRRGGBB and scales each byte to cairo's 0 to 1 range: the green of 0xff8a1f is 138, about
// 0.54.
constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

void Color(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Only adds to the path; the caller fills. Without the new sub-path cairo would draw a line from
// the current point to the arc, which matters where several circles share one fill.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Sets the paint for the next fill. The inner circle sits up and to the left of the centre, so the
// shape looks lit from there. Cairo keeps its own reference to the pattern, so ours can be dropped
// at once.
void Radial(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Alternates tips at `r` with notches at `r * inner`, starting at -90 degrees, which is up because
// y grows downwards. Five points give ten corners, 36 degrees apart.
void Star(cairo_t* cr, double x, double y, double r, int points, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double rr = i % 2 ? r * inner : r;
        cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Each figure draws in a 100 x 100 box centred on (50, 50).
void Planet(cairo_t* cr) {
    Radial(cr, 50, 50, 26, Hex(0xffd27a), Hex(0xd9651f));
    Circle(cr, 50, 50, 26);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.35);
    // Flattens the ring to 40 by 11.2. The stroke happens before the restore, so the pen is
    // flattened too: 9 wide at the ends, about 2.5 in front.
    cairo_scale(cr, 1, 0.28);
    cairo_set_line_width(cr, 9);
    Color(cr, Hex(0xffe9b8), 0.9);
    // Only the lower half is drawn, passing in front of the planet; the missing upper half seems
    // to lie behind it.
    cairo_arc(cr, 0, 0, 40, 0.1, M_PI - 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Rocket(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 52);
    // The rocket is described upright around the origin and turned 45 degrees clockwise. Flame and
    // fins come first so that the hull covers their inner edges.
    cairo_rotate(cr, M_PI / 4);
    Color(cr, Hex(0xff8a1f));
    cairo_move_to(cr, -8, 22);
    cairo_line_to(cr, 0, 40);
    cairo_line_to(cr, 8, 22);
    cairo_fill(cr);
    Color(cr, Hex(0xd3203f));
    cairo_move_to(cr, -11, 8);
    cairo_line_to(cr, -22, 26);
    cairo_line_to(cr, -9, 22);
    cairo_move_to(cr, 11, 8);
    cairo_line_to(cr, 22, 26);
    cairo_line_to(cr, 9, 22);
    cairo_fill(cr);
    Radial(cr, 0, -5, 30, Hex(0xffffff), Hex(0xb8c4e0));
    cairo_move_to(cr, 0, -36);
    cairo_curve_to(cr, 16, -20, 14, 10, 10, 24);
    cairo_line_to(cr, -10, 24);
    cairo_curve_to(cr, -14, 10, -16, -20, 0, -36);
    cairo_fill(cr);
    Color(cr, Hex(0x3ee6ff));
    Circle(cr, 0, -8, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Astronaut(cairo_t* cr) {
    Radial(cr, 50, 48, 30, Hex(0xffffff), Hex(0xaab4cc));
    Circle(cr, 50, 48, 30);
    cairo_fill(cr);
    Radial(cr, 50, 48, 21, Hex(0x5a7ad8), Hex(0x121a4a));
    // The transform shapes only the path, giving a visor 21.85 by 16.15 in half-axes. The path
    // survives the restore, and the gradient, set before the transform, is not stretched with it.
    cairo_save(cr);
    cairo_translate(cr, 50, 48);
    cairo_scale(cr, 1.15, 0.85);
    Circle(cr, 0, 0, 19);
    cairo_restore(cr);
    cairo_fill(cr);
    Color(cr, Hex(0xffffff), 0.8);
    Circle(cr, 41, 42, 4);
    cairo_fill(cr);
    Color(cr, Hex(0xaab4cc));
    cairo_rectangle(cr, 34, 76, 32, 8);
    cairo_fill(cr);
}

void Comet(cairo_t* cr) {
    // Both stops have the same colour and differ in opacity, so the tail fades out away from the
    // star. The star is drawn afterwards to cover the tail's wide end.
    cairo_pattern_t* tail = cairo_pattern_create_linear(20, 80, 62, 38);
    cairo_pattern_add_color_stop_rgba(tail, 0, 0.24, 0.9, 1, 0);
    cairo_pattern_add_color_stop_rgba(tail, 1, 0.24, 0.9, 1, 0.9);
    cairo_set_source(cr, tail);
    cairo_move_to(cr, 14, 86);
    cairo_line_to(cr, 54, 30);
    cairo_line_to(cr, 70, 46);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    Color(cr, Hex(0xffc93c));
    Star(cr, 62, 38, 18, 5, 0.45);
    cairo_fill(cr);
}

void Alien(cairo_t* cr) {
    Radial(cr, 50, 50, 28, Hex(0x9af5b4), Hex(0x1f9a4a));
    cairo_save(cr);
    cairo_translate(cr, 50, 52);
    cairo_scale(cr, 1, 1.15);
    Circle(cr, 0, 0, 25);
    cairo_restore(cr);
    cairo_fill(cr);
    Color(cr, Hex(0x0b1030));
    // Mirrors one eye and one antenna about x = 50: the eyes land at 39 and 61 and tilt opposite
    // ways.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 11, 48);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 1, 0.6);
        Circle(cr, 0, 0, 8);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 3);
        Color(cr, Hex(0x3bd16f));
        cairo_move_to(cr, 50 + side * 8, 26);
        cairo_line_to(cr, 50 + side * 16, 12);
        cairo_stroke(cr);
        Circle(cr, 50 + side * 16, 12, 4);
        cairo_fill(cr);
        // Back to the dark colour for the second eye and, after the loop, for the mouth.
        Color(cr, Hex(0x0b1030));
    }
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, 50, 62, 7, 0.3, M_PI - 0.3);
    cairo_stroke(cr);
}

void Moon(cairo_t* cr) {
    Radial(cr, 50, 50, 28, Hex(0xf2f0e6), Hex(0x8d8aa0));
    Circle(cr, 50, 50, 28);
    cairo_fill(cr);
    Color(cr, Hex(0x6c6a80), 0.55);
    // The four craters share one path and one translucent fill.
    Circle(cr, 40, 42, 6);
    Circle(cr, 60, 58, 8);
    Circle(cr, 58, 36, 4);
    Circle(cr, 42, 64, 3.5);
    cairo_fill(cr);
}

struct Look {
    Rgb inner, outer;
    void (*figure)(cairo_t*);
};

// The index is the avatar number AvatarPng resolves, so reordering gives existing numbers another
// picture. Too few entries would leave a null `figure` for Draw to call.
const Look kLooks[OAuthProvider::kAvatarCount] = {
    {Hex(0x3a1a78), Hex(0x0b1030), Planet},    {Hex(0x1f3a8f), Hex(0x070a1f), Rocket},
    {Hex(0x6a2a8f), Hex(0x120a30), Astronaut}, {Hex(0x103a5a), Hex(0x050a1a), Comet},
    {Hex(0x2a1a5a), Hex(0x0a0a20), Alien},     {Hex(0x4a2a6a), Hex(0x100820), Moon},
};

// Cairo delivers the PNG in pieces, so each call appends to the string passed as `closure`.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string Draw(const Look& look, int side) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, side / 100.0, side / 100.0);
    // A round badge on a square picture with clear corners: it reads as a portrait both on the
    // page and in the game, which draws pictures as they are.
    Circle(cr, 50, 50, 50);
    // The clip bounds everything painted from here on; the corners keep the transparent pixels a
    // new surface starts with.
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_radial(50, 40, 5, 50, 50, 75);
    cairo_pattern_add_color_stop_rgb(sky, 0, look.inner.r, look.inner.g, look.inner.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, look.outer.r, look.outer.g, look.outer.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // A few fixed stars, the same on every draw.
    const double stars[][3] = {{14, 18, 1.2}, {84, 14, 1.6}, {88, 70, 1.1}, {10, 78, 1.4},
                               {30, 90, 0.9}, {72, 88, 1.2}, {50, 8, 1.0},  {92, 44, 0.8}};
    for (const auto& s : stars) {
        Color(cr, Hex(0xffffff), 0.85);
        Circle(cr, s[0], s[1], s[2]);
        cairo_fill(cr);
    }
    look.figure(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, Append, &png);
    cairo_surface_destroy(surface);
    return png;
}

// Every sign-in page shows all six pictures and the game fetches its player's: each look is drawn
// once a size. Sizes are asked for by callers, so only the first few are kept.
constexpr std::size_t kKeptPictures = 48;

}  // namespace

std::string OAuthProvider::AvatarPng(int n, int side) {
    // Wraps any number onto a look, negatives included: with six looks, 7 becomes 1 and -1 becomes
    // 5.
    const int look = ((n % kAvatarCount) + kAvatarCount) % kAvatarCount;
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::string> kept;
    {
        // The lock is not held while drawing, so a slow picture does not hold up others. Two
        // threads may draw the same one; `emplace` keeps the first and both return equal pictures.
        std::lock_guard lock(mutex);
        auto it = kept.find({look, side});
        if (it != kept.end()) return it->second;
    }
    std::string png = Draw(kLooks[look], side);
    std::lock_guard lock(mutex);
    if (kept.size() < kKeptPictures) kept.emplace(std::pair{look, side}, png);
    return png;
}

}  // namespace nebrix::backend
