/*
 * Paints card suits, a padlock, chains, a bomb, an arrow, a skull and an eye as layered cairo
 * paths. Coordinates are fractions of the requested size, so an emblem scales as a whole, and
 * layers go down back to front. SuitShape builds on SuitPath, and Chain places ChainLink
 * repeatedly; the others stand alone. Colours, line widths, caps and joins are set on the caller's
 * context as the drawing proceeds, so a caller should set its own before drawing on.
 */
#include "content/Glyphs.h"

#include <cmath>
#include <numbers>

namespace nebrix::content::glyphs {

using namespace paint;
namespace pal = palette;

namespace {}

// Appends the outline to the current path without clearing it or painting, so a caller can fill,
// stroke or clip with it. All offsets are fractions of s, half the side of the box.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    double s = size / 2;
    switch (suit) {
        case Suit::Heart:
            cairo_move_to(cr, cx, cy + s * 0.9);
            cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.5, cx - s, cy + s * 0.1, cx - s,
                           cy - s * 0.35);
            cairo_curve_to(cr, cx - s, cy - s * 0.85, cx - s * 0.35, cy - s * 1.0, cx,
                           cy - s * 0.55);
            cairo_curve_to(cr, cx + s * 0.35, cy - s * 1.0, cx + s, cy - s * 0.85, cx + s,
                           cy - s * 0.35);
            cairo_curve_to(cr, cx + s, cy + s * 0.1, cx + s * 0.35, cy + s * 0.5, cx, cy + s * 0.9);
            cairo_close_path(cr);
            break;
        case Suit::Diamond:
            cairo_move_to(cr, cx, cy - s);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.55, cy - s * 0.2,
                           cx + s * 0.78, cy);
            cairo_curve_to(cr, cx + s * 0.55, cy + s * 0.2, cx + s * 0.3, cy + s * 0.5, cx, cy + s);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.5, cx - s * 0.55, cy + s * 0.2,
                           cx - s * 0.78, cy);
            cairo_curve_to(cr, cx - s * 0.55, cy - s * 0.2, cx - s * 0.3, cy - s * 0.5, cx, cy - s);
            cairo_close_path(cr);
            break;
        case Suit::Spade:
            cairo_move_to(cr, cx, cy - s * 0.95);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s, cy - s * 0.15, cx + s,
                           cy + s * 0.3);
            cairo_curve_to(cr, cx + s, cy + s * 0.75, cx + s * 0.4, cy + s * 0.8, cx + s * 0.1,
                           cy + s * 0.45);
            cairo_curve_to(cr, cx + s * 0.15, cy + s * 0.7, cx + s * 0.3, cy + s * 0.85,
                           cx + s * 0.45, cy + s * 0.95);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.95);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.85, cx - s * 0.15, cy + s * 0.7,
                           cx - s * 0.1, cy + s * 0.45);
            cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.8, cx - s, cy + s * 0.75, cx - s,
                           cy + s * 0.3);
            cairo_curve_to(cr, cx - s, cy - s * 0.15, cx - s * 0.3, cy - s * 0.5, cx,
                           cy - s * 0.95);
            cairo_close_path(cr);
            break;
        case Suit::Club:
            // The three circles overlap: the upper and left centres are about 0.78 s apart while
            // two radii make 0.9 s. An even-odd fill would therefore leave holes, so this suit
            // needs the winding rule.
            Circle(cr, cx, cy - s * 0.45, s * 0.45);
            Circle(cr, cx - s * 0.5, cy + s * 0.15, s * 0.45);
            Circle(cr, cx + s * 0.5, cy + s * 0.15, s * 0.45);
            cairo_new_sub_path(cr);
            // The stem starts level with cy, inside the area of the lower circles, so no gap shows
            // where they meet.
            cairo_move_to(cr, cx - s * 0.12, cy);
            cairo_line_to(cr, cx + s * 0.12, cy);
            cairo_curve_to(cr, cx + s * 0.15, cy + s * 0.6, cx + s * 0.3, cy + s * 0.85,
                           cx + s * 0.45, cy + s * 0.95);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.95);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.85, cx - s * 0.15, cy + s * 0.6,
                           cx - s * 0.12, cy);
            cairo_close_path(cr);
            break;
    }
}

void SuitShape(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    bool red = suit == Suit::Heart || suit == Suit::Diamond;
    Rgba top = red ? Hex(0xff5a73) : Hex(0x4a5070);
    Rgba bottom = red ? Hex(0xb80f2c) : Hex(0x0c0e1c);
    // Needed for the club, whose outline consists of overlapping pieces. The rule also governs the
    // clip taken from the same path further down.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SuitPath(cr, suit, cx, cy, size);
    LinearFill(cr, 0, cy - size / 2, 0, cy + size / 2, {{0, top}, {1, bottom}});
    cairo_fill(cr);
    // A soft gloss on the upper left gives the flat shape some volume.
    Saved(cr, [&] {
        // The fill above consumed the path, so it is built again, this time as a clip that keeps
        // the round gloss from spilling past the outline.
        SuitPath(cr, suit, cx, cy, size);
        cairo_clip(cr);
        RadialFill(cr, cx - size * 0.2, cy - size * 0.25, 0, size * 0.45,
                   {{0, Hex(0xffffff, 0.45)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
}

void Padlock(cairo_t* cr, double cx, double cy, double size, bool open) {
    double s = size;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shackle.
    cairo_new_path(cr);
    // An open lock raises the bow and cuts the right leg short. At size 100 that leg ends 20 above
    // cy while the body starts 8 above it, which leaves a visible gap; the left leg still reaches
    // into the body.
    double lift = open ? s * 0.12 : 0;
    // From pi to 2 pi cairo sweeps over the top from left to right, so the path continues straight
    // into the right leg. The left leg needs its own move.
    cairo_arc(cr, cx, cy - s * 0.12 - lift, s * 0.24, std::numbers::pi, 2 * std::numbers::pi);
    cairo_line_to(cr, cx + s * 0.24, cy + (open ? -s * 0.2 : s * 0.05));
    cairo_move_to(cr, cx - s * 0.24, cy - s * 0.12 - lift);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.05);
    cairo_set_line_width(cr, s * 0.12);
    SetColor(cr, Hex(0x5a6488));
    // Stroking one path twice, wide and dark and then half as wide and light, leaves a dark border
    // of 0.03 s on both sides of the metal.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.06);
    SetColor(cr, Hex(0xd6def5));
    cairo_stroke(cr);
    // Body.
    RoundedRect(cr, cx - s * 0.38, cy - s * 0.08, s * 0.76, s * 0.55, s * 0.1);
    LinearFill(cr, 0, cy - s * 0.08, 0, cy + s * 0.47,
               {{0, Hex(0xffe27a)}, {0.5, pal::kGold}, {1, pal::kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x6b3f00));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    // Keyhole.
    Circle(cr, cx, cy + s * 0.13, s * 0.07);
    cairo_move_to(cr, cx - s * 0.035, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.035, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.32);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x4a2a00));
    cairo_fill(cr);
    // A translucent strip just below the upper edge acts as a highlight over the finished body.
    RoundedRect(cr, cx - s * 0.33, cy - s * 0.05, s * 0.66, s * 0.12, s * 0.05);
    SetColor(cr, Hex(0xffffff, 0.35));
    cairo_fill(cr);
}

// Draws a hollow link centred on (cx, cy) with its long side along angle, in radians. The corner
// radius is half the width, which makes the ends round. Strokes straddle the outline, so the link
// measures 1.2 times length overall.
void ChainLink(cairo_t* cr, double cx, double cy, double length, double angle, Rgba c) {
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        double w = length * 0.55;
        RoundedRect(cr, -length / 2, -w / 2, length, w, w / 2);
        cairo_set_line_width(cr, length * 0.2);
        SetColor(cr, Darker(c, 0.55));
        cairo_stroke_preserve(cr);
        // The narrower second stroke leaves the dark one visible as an edge: at length 20 the
        // widths are 4 and 2.4, so 0.8 shows on either side.
        cairo_set_line_width(cr, length * 0.12);
        LinearFill(cr, 0, -w / 2, 0, w / 2, {{0, Lighter(c, 0.6)}, {0.5, c}, {1, Darker(c, 0.3)}});
        cairo_stroke(cr);
    });
}

// Spreads links evenly from the first point to the second, with one centred on each end.
// linkLength must be above zero because it divides the distance.
void Chain(cairo_t* cr, double x0, double y0, double x1, double y1, double linkLength, Rgba c) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::hypot(dx, dy);
    double angle = std::atan2(dy, dx);
    // Links are spaced by at least 0.72 of their length so that neighbours overlap. A distance of
    // 100 with links of 20 gives 100 / 14.4, cut to 6, hence 7 links about 16.7 apart.
    int links = static_cast<int>(len / (linkLength * 0.72));
    for (int i = 0; i <= links; ++i) {
        // When the distance is shorter than one step, links is 0 and a single link lands on the
        // start point.
        double t = links ? static_cast<double>(i) / links : 0.0;
        // Alternate links turn across so the chain reads as interlocked.
        double l = i % 2 ? linkLength * 0.9 : linkLength;
        Saved(cr, [&] {
            if (i % 2) {
                cairo_translate(cr, x0 + dx * t, y0 + dy * t);
                cairo_rotate(cr, angle);
                // Scaling after the rotation squashes the link across the chain, not along the
                // screen's vertical. The angle is already applied here, so ChainLink gets 0.
                cairo_scale(cr, 1.0, 0.35);
                ChainLink(cr, 0, 0, l, 0, Darker(c, 0.1));
            } else {
                ChainLink(cr, x0 + dx * t, y0 + dy * t, l, angle, c);
            }
        });
    }
}

void Bomb(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.34;
    // The ball sits below the centre to leave room for the fuse: at size 100 its radius is 34 and
    // its lowest point 42 below cy.
    double by = cy + size * 0.08;
    Glow(cr, cx, by, r * 1.7, pal::kOrange, 0.35);
    Circle(cr, cx, by, r);
    RadialFill(cr, cx - r * 0.35, by - r * 0.35, r * 0.05, r * 1.1,
               {{0, Hex(0x6a7090)}, {0.45, Hex(0x262a40)}, {1, Hex(0x07080f)}});
    cairo_fill(cr);
    // Cap and fuse.
    RoundedRect(cr, cx - r * 0.3, by - r * 1.18, r * 0.6, r * 0.32, r * 0.08);
    SetColor(cr, Hex(0x8a92b0));
    cairo_fill(cr);
    cairo_move_to(cr, cx, by - r * 1.15);
    cairo_curve_to(cr, cx + r * 0.1, by - r * 1.55, cx + r * 0.6, by - r * 1.5, cx + r * 0.7,
                   by - r * 1.3);
    cairo_set_line_width(cr, size * 0.04);
    SetColor(cr, Hex(0xc9a877));
    cairo_stroke(cr);
    Glow(cr, cx + r * 0.72, by - r * 1.3, size * 0.18, pal::kGold, 0.9);
    StarPath(cr, cx + r * 0.72, by - r * 1.3, size * 0.1, 6, 0.4);
    SetColor(cr, Hex(0xfff4c0));
    cairo_fill(cr);
    Circle(cr, cx - r * 0.4, by - r * 0.4, r * 0.18);
    SetColor(cr, Hex(0xffffff, 0.55));
    cairo_fill(cr);
}

void Arrow(cairo_t* cr, double cx, double cy, double size, bool up, Rgba c) {
    // d mirrors the vertical offsets, so one list of points serves both directions; with up set
    // the tip lies at cy - s.
    double s = size / 2, d = up ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + d * s);
    cairo_line_to(cr, cx + s * 0.8, cy + d * s * 0.1);
    cairo_line_to(cr, cx + s * 0.32, cy + d * s * 0.1);
    cairo_line_to(cr, cx + s * 0.32, cy - d * s);
    cairo_line_to(cr, cx - s * 0.32, cy - d * s);
    cairo_line_to(cr, cx - s * 0.32, cy + d * s * 0.1);
    cairo_line_to(cr, cx - s * 0.8, cy + d * s * 0.1);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Darker(c, 0.6));
    cairo_set_line_width(cr, size * 0.1);
    // The outline goes down before the fill, which then covers its inner half. Of a width of 10 at
    // size 100, 5 remains visible around the arrow.
    cairo_stroke_preserve(cr);
    LinearFill(cr, cx - s, 0, cx + s, 0, {{0, Lighter(c, 0.45)}, {0.5, c}, {1, Darker(c, 0.2)}});
    cairo_fill(cr);
}

void Skull(cairo_t* cr, double cx, double cy, double size, Rgba c) {
    double s = size / 2;
    cairo_new_path(cr);
    // The arc runs 252 degrees over the top and leaves the bottom open. The lines that follow
    // narrow it to the jaw, and closing the path joins the left side.
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.75, std::numbers::pi * 0.8, std::numbers::pi * 2.2);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.85);
    cairo_close_path(cr);
    LinearFill(cr, 0, cy - s, 0, cy + s, {{0, Lighter(c, 0.3)}, {1, Darker(c, 0.25)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(c, 0.7));
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    // This one colour serves the eye sockets, the nose and the lines between the teeth.
    SetColor(cr, Hex(0x150812));
    Circle(cr, cx - s * 0.3, cy - s * 0.1, s * 0.2);
    Circle(cr, cx + s * 0.3, cy - s * 0.1, s * 0.2);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + s * 0.15);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.38);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.38);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, size * 0.04);
    // Three strokes at -0.17 s, 0 and 0.17 s divide the jaw into four teeth.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.17, cy + s * 0.55);
        cairo_line_to(cr, cx + i * s * 0.17, cy + s * 0.85);
    }
    cairo_stroke(cr);
}

void Eye(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy);
    // Control points 0.75 s above the centre lift the curve to 0.5625 s, since a cubic reaches
    // three quarters of that height. The iris of 0.38 s therefore fits with white around it.
    cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.75, cx + s * 0.5, cy - s * 0.75, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.75, cx - s * 0.5, cy + s * 0.75, cx - s, cy);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xf4f8ff));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x10203f));
    cairo_set_line_width(cr, size * 0.05);
    cairo_stroke(cr);
    Circle(cr, cx, cy, s * 0.38);
    RadialFill(cr, cx, cy, 0, s * 0.38,
               {{0, Hex(0x9bffd8)}, {0.6, Hex(0x19b58a)}, {1, Hex(0x0b5a54)}});
    cairo_fill(cr);
    Circle(cr, cx, cy, s * 0.16);
    SetColor(cr, Hex(0x050a14));
    cairo_fill(cr);
    // The glint is painted last and overlaps the edge of the pupil, up and to the left.
    Circle(cr, cx - s * 0.12, cy - s * 0.12, s * 0.08);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
}

}  // namespace nebrix::content::glyphs
