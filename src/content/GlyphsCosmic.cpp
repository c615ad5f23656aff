/*
 * Paints the space-themed emblems, the rewards such as coins, gems and stars, and a stop sign, by
 * stacking cairo fills, strokes and gradients from back to front. Planet and BlackHole add detail
 * from a seeded random source, and TwinPlanets composes two calls to Planet. Where artwork must
 * end at a curved edge, the shape serves as a clip or as the final cut of an offscreen group.
 * Colours, line widths, caps and joins are set on the caller's context along the way.
 */
#include "content/Glyphs.h"

#include <cmath>
#include <numbers>

namespace nebrix::content::glyphs {

using namespace paint;
namespace pal = palette;

namespace {}

// Spans the full box height, from the nose at cy - s to the tip of the flame at cy + s.
void Rocket(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    // Flame first, so the body overlaps it.
    cairo_move_to(cr, cx - s * 0.2, cy + s * 0.55);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.8, cx - s * 0.05, cy + s * 0.9, cx, cy + s);
    cairo_curve_to(cr, cx + s * 0.05, cy + s * 0.9, cx + s * 0.2, cy + s * 0.8, cx + s * 0.2,
                   cy + s * 0.55);
    cairo_close_path(cr);
    // The last colour has zero alpha, so the flame fades out towards its tip.
    LinearFill(cr, 0, cy + s * 0.5, 0, cy + s,
               {{0, Hex(0xfff3a0)}, {0.5, pal::kOrange}, {1, Hex(0xff3d1f, 0)}});
    cairo_fill(cr);
    // Fins.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * s * 0.2, cy + s * 0.05);
        cairo_line_to(cr, cx + side * s * 0.48, cy + s * 0.5);
        cairo_line_to(cr, cx + side * s * 0.45, cy + s * 0.68);
        cairo_line_to(cr, cx + side * s * 0.2, cy + s * 0.5);
        cairo_close_path(cr);
    }
    LinearFill(cr, 0, cy, 0, cy + s * 0.7, {{0, Hex(0xff5a6e)}, {1, Hex(0xa0102a)}});
    cairo_fill(cr);
    // Body.
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.6, cx + s * 0.3, cy + s * 0.2, cx + s * 0.2,
                   cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.6);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.2, cx - s * 0.35, cy - s * 0.6, cx, cy - s);
    cairo_close_path(cr);
    LinearFill(cr, cx - s * 0.3, 0, cx + s * 0.3, 0,
               {{0, Hex(0xffffff)}, {0.45, Hex(0xdfe6f5)}, {1, Hex(0x8b95b5)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3b4266));
    cairo_set_line_width(cr, size * 0.025);
    cairo_stroke(cr);
    // Nose cone and window.
    Saved(cr, [&] {
        // The hull outline is repeated as a clip so that a plain rectangle can colour the nose: it
        // covers the top 0.42 s and takes on the curved sides of the hull. Any change to the body
        // curve must be made in both places.
        cairo_move_to(cr, cx, cy - s);
        cairo_curve_to(cr, cx + s * 0.35, cy - s * 0.6, cx + s * 0.3, cy + s * 0.2, cx + s * 0.2,
                       cy + s * 0.6);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.6);
        cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.2, cx - s * 0.35, cy - s * 0.6, cx, cy - s);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - s, cy - s, 2 * s, s * 0.42);
        SetColor(cr, Hex(0xe8324f));
        cairo_fill(cr);
    });
    Circle(cr, cx, cy - s * 0.2, s * 0.15);
    RadialFill(cr, cx - s * 0.05, cy - s * 0.25, 0, s * 0.16,
               {{0, Hex(0xc8f6ff)}, {1, Hex(0x1f7fb5)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3b4266));
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
}

void BlackHole(cairo_t* cr, double cx, double cy, double size, uint32_t seed) {
    double r = size / 2;
    Glow(cr, cx, cy, r, pal::kViolet, 0.8);
    Random rnd(seed);
    // Each arm consists of separate translucent strokes. Butt caps stop them from extending over
    // one another, which would show as brighter dots at the joints.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Spiral arms falling inwards: wide faint strokes under thin bright ones.
    constexpr int kSteps = 60;
    for (int pass = 0; pass < 3; ++pass) {
        double width = r * (pass == 0 ? 0.16 : pass == 1 ? 0.07 : 0.025);
        double alpha = pass == 0 ? 0.12 : pass == 1 ? 0.3 : 0.8;
        for (int arm = 0; arm < 3; ++arm) {
            for (int i = 0; i < kSteps; ++i) {
                // Maps t from 0 at the outer end to 1 at the inner end: the distance falls from
                // 0.96 r to 0.22 r while the angle grows by 4.4 radians. The arms start a third of
                // a turn apart.
                auto point = [&](double t, double& x, double& y) {
                    double a = arm * 2 * std::numbers::pi / 3 + t * 4.4;
                    double rr = r * (0.22 + 0.74 * (1 - t));
                    x = cx + rr * std::cos(a);
                    y = cy + rr * std::sin(a);
                };
                double t0 = static_cast<double>(i) / kSteps, t1 = (i + 1.0) / kSteps;
                double x0, y0, x1, y1;
                point(t0, x0, y0);
                point(t1, x1, y1);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                // Width and opacity change along the arm, which is why every segment is stroked on
                // its own. Halfway in the last pass, t0 is 0.5, so the width is 0.025 r * 0.7 =
                // 0.0175 r and the alpha 0.4; the outermost segment has alpha 0.
                cairo_set_line_width(cr, width * (0.4 + 0.6 * t0));
                SetColor(cr, Mix(pal::kPink, Hex(0xbff6ff), t0), alpha * t0);
                cairo_stroke(cr);
            }
        }
    }
    for (int i = 0; i < 160; ++i) {
        double t = rnd.Uniform();
        double a = rnd.Range(0, 2 * std::numbers::pi);
        // Squaring t crowds the specks towards the middle: t = 0.5 gives 0.405 r, where a linear
        // spread would give 0.59 r. Specks farther out are also dimmer.
        double rr = r * (0.22 + 0.74 * t * t);
        SetColor(cr, Hex(0xffffff), rnd.Range(0.3, 0.9) * (1 - t * 0.6));
        Circle(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), r * rnd.Range(0.004, 0.012));
        cairo_fill(cr);
    }
    // Accretion ring, hot and bright, then the horizon.
    Glow(cr, cx, cy, r * 0.42, Hex(0xffb070), 0.7);
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.3);
        // Flattening a circle turns the ring into a tilted disc seen from the side. The strokes
        // are made under the same scale, so they thin out at the top and bottom too.
        cairo_scale(cr, 1.0, 0.35);
        // Three translucent strokes of shrinking width share one centre line, so coverage builds
        // up inwards: 0.25 at the edge and 1 - 0.75 cubed, about 0.58, in the middle.
        for (int i = 3; i >= 1; --i) {
            Circle(cr, 0, 0, r * 0.36);
            cairo_set_line_width(cr, r * 0.05 * i);
            SetColor(cr, Hex(0xffd49a), 0.25);
            cairo_stroke(cr);
        }
        Circle(cr, 0, 0, r * 0.36);
        cairo_set_line_width(cr, r * 0.02);
        SetColor(cr, Hex(0xfff4e0), 0.9);
        cairo_stroke(cr);
    });
    // Drawn after the ring, whose centre line rises only 0.36 * 0.35 = 0.126 r above the middle.
    // The black disc of 0.2 r hides that part, and the ring emerges at the sides.
    Circle(cr, cx, cy, r * 0.2);
    SetColor(cr, Hex(0x000000));
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.205);
    SetColor(cr, Hex(0xffe6c8, 0.9));
    cairo_set_line_width(cr, r * 0.018);
    cairo_stroke(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.45;
    // A dark disc set slightly lower peeks out beneath the face and reads as the coin's thickness.
    Circle(cr, cx, cy + r * 0.06, r);
    SetColor(cr, Hex(0x8a5200));
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    LinearFill(cr, 0, cy - r, 0, cy + r,
               {{0, Hex(0xfff0a0)}, {0.5, pal::kGold}, {1, pal::kGoldDark}});
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.76);
    // The gradient runs the other way from the rim's, dark at the top, which makes the inner field
    // look recessed.
    LinearFill(cr, 0, cy - r, 0, cy + r, {{0, pal::kGoldDark}, {1, Hex(0xffe070)}});
    cairo_fill(cr);
    StarPath(cr, cx, cy, r * 0.5, 5, 0.45);
    LinearFill(cr, 0, cy - r * 0.5, 0, cy + r * 0.5, {{0, Hex(0xfffbe0)}, {1, pal::kGold}});
    cairo_fill(cr);
    Saved(cr, [&] {
        // The shine is a diagonal strip with corners outside the coin, so it has to be clipped to
        // the circle.
        Circle(cr, cx, cy, r);
        cairo_clip(cr);
        cairo_move_to(cr, cx - r, cy - r * 0.2);
        cairo_line_to(cr, cx - r * 0.2, cy - r);
        cairo_line_to(cr, cx + r * 0.1, cy - r);
        cairo_line_to(cr, cx - r, cy + r * 0.1);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xffffff, 0.35));
        cairo_fill(cr);
    });
}

void Gem(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    double top = cy - s * 0.55, mid = cy - s * 0.15, bottom = cy + s * 0.85;
    // Horizontal fractions of s: the outer pair marks the widest line at mid, the inner pair the
    // flat top. Outline, facet lines and highlight all use them and so stay aligned.
    const double xs[] = {-0.85, -0.45, 0.45, 0.85};
    cairo_move_to(cr, cx + xs[0] * s, mid);
    cairo_line_to(cr, cx + xs[1] * s, top);
    cairo_line_to(cr, cx + xs[2] * s, top);
    cairo_line_to(cr, cx + xs[3] * s, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_close_path(cr);
    LinearFill(cr, 0, top, 0, bottom,
               {{0, Hex(0xb8f4ff)}, {0.4, Hex(0x38b6ff)}, {1, Hex(0x5a1fd0)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1a1060));
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
    // Facets.
    SetColor(cr, Hex(0xffffff, 0.5));
    cairo_set_line_width(cr, size * 0.02);
    cairo_move_to(cr, cx + xs[0] * s, mid);
    cairo_line_to(cr, cx + xs[3] * s, mid);
    cairo_move_to(cr, cx - s * 0.2, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + s * 0.2, mid);
    cairo_move_to(cr, cx + xs[1] * s, top);
    cairo_line_to(cr, cx - s * 0.2, mid);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + s * 0.2, mid);
    cairo_line_to(cr, cx + xs[2] * s, top);
    cairo_stroke(cr);
    // Brightens the left part of the crown, as if lit from that side.
    cairo_move_to(cr, cx + xs[1] * s, top);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx - s * 0.2, mid);
    cairo_line_to(cr, cx + xs[0] * s, mid);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffffff, 0.4));
    cairo_fill(cr);
}

void GoldStar(cairo_t* cr, double cx, double cy, double size, bool filled) {
    double r = size * 0.48;
    StarPath(cr, cx, cy + r * 0.05, r, 5, 0.48);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, filled ? Hex(0x8a4b00) : Hex(0x1a2050));
    cairo_set_line_width(cr, size * 0.08);
    // Stroked before the fill, so only the outer half of the outline survives: 4 of a width of 8
    // at size 100. Both variants share this geometry and can replace each other without a shift.
    cairo_stroke_preserve(cr);
    if (filled)
        LinearFill(cr, 0, cy - r, 0, cy + r,
                   {{0, Hex(0xfff6b0)}, {0.5, pal::kGold}, {1, Hex(0xf09a10)}});
    else
        LinearFill(cr, 0, cy - r, 0, cy + r, {{0, Hex(0x4a5590)}, {1, Hex(0x26305f)}});
    cairo_fill(cr);
    if (filled) {
        StarPath(cr, cx - r * 0.05, cy - r * 0.05, r * 0.45, 5, 0.48);
        SetColor(cr, Hex(0xffffff, 0.35));
        cairo_fill(cr);
    }
}

void RainbowStar(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.48;
    Glow(cr, cx, cy, r * 1.3, Hex(0xffffff), 0.5);
    StarPath(cr, cx, cy, r, 5, 0.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    const uint32_t colors[] = {0xff4d6d, 0xffa53d, 0xffe74d, 0x4dff88, 0x4dc3ff, 0xa64dff};
    for (int i = 0; i < 6; ++i) {
        Rgba c = Hex(colors[i]);
        // Six colours spread evenly over 0, 0.2 and so on up to 1, along the diagonal of the
        // star's box. Adding a colour means changing both the loop bound and the divisor.
        cairo_pattern_add_color_stop_rgb(p, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference after cairo_set_source, so the local one can be released
    // before the fill.
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_set_line_width(cr, size * 0.04);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Order creates the depth: glow, rear half of the rings, globe, rim, front half of the rings. The
// seed drives the bands and spots on the surface.
void Planet(cairo_t* cr, double cx, double cy, double radius, Rgba base, Rgba accent, uint32_t seed,
            bool rings, double ringTilt) {
    auto ring = [&](bool front) {
        Saved(cr, [&] {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, ringTilt);
            cairo_scale(cr, 1.0, 0.28);
            // The clip is set in the tilted, flattened frame, so it splits the rings along their
            // own long axis. Its half width of 2 radii leaves room for the outermost ring, which
            // ends at 1.69 + 0.04 = 1.73 radii.
            if (front) {
                cairo_rectangle(cr, -radius * 2, 0, radius * 4, radius * 4);
            } else {
                cairo_rectangle(cr, -radius * 2, -radius * 4, radius * 4, radius * 4);
            }
            cairo_clip(cr);
            for (int i = 0; i < 3; ++i) {
                Circle(cr, 0, 0, radius * (1.35 + 0.17 * i));
                cairo_set_line_width(cr, radius * (0.14 - 0.03 * i));
                SetColor(cr, Mix(accent, Hex(0xffffff), 0.3 * i), 0.75 - 0.15 * i);
                cairo_stroke(cr);
            }
        });
    };
    Glow(cr, cx, cy, radius * 1.25, Lighter(base, 0.3), 0.35);
    if (rings) ring(false);
    // The surface is painted into a square group and cut round once at the end: clipping every
    // band and light to the circle would cost a round mask per step.
    Saved(cr, [&] {
        // Limits the offscreen group to the planet's square, since cairo sizes a group by the
        // current clip.
        cairo_rectangle(cr, cx - radius, cy - radius, 2 * radius, 2 * radius);
        cairo_clip(cr);
        cairo_push_group(cr);
        SetColor(cr, base);
        cairo_paint(cr);
        // Bands and storms.
        Random rnd(seed);
        for (int i = 0; i < 7; ++i) {
            double y = cy + radius * rnd.Range(-1, 1);
            double h = radius * rnd.Range(0.06, 0.3);
            Saved(cr, [&] {
                cairo_translate(cr, cx, y);
                cairo_rotate(cr, ringTilt * 0.4);
                // Squashes a circle of 1.3 radii into a band wider than the globe. With a radius
                // of 100 and h = 20 it reaches 130 to each side and 26 up and down. The tilt
                // follows ringTilt even when no rings are drawn.
                cairo_scale(cr, 1.0, h / radius);
                Circle(cr, 0, 0, radius * 1.3);
                SetColor(cr, Mix(base, accent, rnd.Range(0.3, 0.9)), rnd.Range(0.25, 0.6));
                cairo_fill(cr);
            });
        }
        for (int i = 0; i < 3; ++i) {
            Glow(cr, cx + radius * rnd.Range(-0.6, 0.6), cy + radius * rnd.Range(-0.6, 0.6),
                 radius * rnd.Range(0.1, 0.3), Lighter(accent, 0.4), 0.35);
        }
        // Sunlit from the upper left, night side lower right.
        RadialFill(cr, cx - radius * 0.45, cy - radius * 0.45, radius * 0.1, radius * 1.9,
                   {{0, Hex(0xffffff, 0.35)}, {0.45, Hex(0x000000, 0)}, {1, Hex(0x02030a, 0.92)}});
        cairo_paint(cr);
        // The painted square becomes the source, and filling a circle with it trims everything to
        // a round edge in one step.
        cairo_pop_group_to_source(cr);
        Circle(cr, cx, cy, radius);
        cairo_fill(cr);
    });
    Circle(cr, cx, cy, radius);
    SetColor(cr, Lighter(base, 0.5), 0.5);
    cairo_set_line_width(cr, radius * 0.03);
    cairo_stroke(cr);
    if (rings) ring(true);
}

// The orbit comes first so that both planets cover it. At size 100 the radii are 22 and the
// centres about 41 apart, so the globes overlap slightly and b lies in front. Separate seeds give
// them different surfaces.
void TwinPlanets(cairo_t* cr, double cx, double cy, double size, Rgba a, Rgba b) {
    double r = size * 0.22;
    cairo_set_line_width(cr, size * 0.025);
    SetColor(cr, Hex(0xffffff, 0.6));
    Saved(cr, [&] {
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 0.45);
        Circle(cr, 0, 0, size * 0.42);
        cairo_stroke(cr);
    });
    Planet(cr, cx - size * 0.2, cy + size * 0.05, r, a, Lighter(a, 0.5), 5, false);
    Planet(cr, cx + size * 0.2, cy - size * 0.05, r, b, Lighter(b, 0.5), 6, false);
}

void StopSign(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.46;
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        // Starting at an eighth of pi puts flat sides, not corners, at the top, bottom, left and
        // right. The first cairo_line_to after a cleared path acts as a move.
        double ang = std::numbers::pi / 8 + i * std::numbers::pi / 4;
        cairo_line_to(cr, cx + r * std::cos(ang), cy + r * std::sin(ang));
    }
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        double ang = std::numbers::pi / 8 + i * std::numbers::pi / 4;
        // The same octagon at 0.86 of the radius leaves a white border around the red field.
        cairo_line_to(cr, cx + r * 0.86 * std::cos(ang), cy + r * 0.86 * std::sin(ang));
    }
    cairo_close_path(cr);
    LinearFill(cr, 0, cy - r, 0, cy + r, {{0, Hex(0xff5a5a)}, {1, Hex(0xb3121e)}});
    cairo_fill(cr);
    // Round caps extend the bar past its end points by half the line width, 0.065 of size on
    // either side.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 0.4, cy);
    cairo_line_to(cr, cx + r * 0.4, cy);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, size * 0.13);
    cairo_stroke(cr);
}

// Stacks a soft glow, a thin star in a lighter tone and a small white core, so brightness rises
// towards the centre.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgba c) {
    double r = size / 2;
    Glow(cr, cx, cy, r, c, 0.6);
    StarPath(cr, cx, cy, r * 0.9, 4, 0.18);
    SetColor(cr, Lighter(c, 0.6));
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.12);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
}

}  // namespace nebrix::content::glyphs
