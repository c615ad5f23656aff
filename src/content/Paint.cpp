/*
 * Drawing helpers on top of cairo that split the work into setting a source, laying down a path
 * and painting it. Callers combine them through the context itself: a path helper such as
 * RoundedRect leaves its path current, a fill helper such as LinearFill only sets the source, and
 * a cairo fill or stroke then paints. Glow, Starfield and FancyText run the whole sequence
 * themselves. Line widths, joins, fonts and sources set here stay in the context afterwards unless
 * the caller wraps the call in Saved.
 */
#include "content/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nebrix::content::paint {

namespace {}

Rgba Hex(uint32_t rgb, double alpha) {
    // Each colour byte becomes a share of 255, so 0xff8a1f gives a green of 138 / 255, about 0.54.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Lighter(Rgba c, double amount) {
    // The white end carries the colour's own alpha, so mixing changes only the channels: with an
    // amount of 0.3 a channel of 0.5 becomes 0.65.
    return Mix(c, {1, 1, 1, c.a}, amount);
}
Rgba Darker(Rgba c, double amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}

void SetColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
void SetColor(cairo_t* cr, Rgba c, double alpha) {
    // The extra alpha scales the colour's own one instead of replacing it, so a half-clear colour
    // drawn at 0.5 ends up at a quarter.
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

namespace {
void ApplyStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
}
}  // namespace

void LinearFill(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    ApplyStops(p, stops);
    cairo_set_source(cr, p);
    // The context took its own reference when the pattern became its source, so this drops only
    // ours.
    cairo_pattern_destroy(p);
}

void RadialFill(cairo_t* cr, double cx, double cy, double r0, double r1,
                std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    ApplyStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap; a 44 x 14 box asked
    // for 10 gets 7.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined to whatever point came before. The
    // straight sides need no calls of their own, as cairo links each arc to the end of the last
    // one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double r, int points, double inner,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so the step is half the angle between tips: 5 points give 10
        // corners, 36 degrees apart. The quarter turn back puts the first tip at the top, since y
        // grows downwards.
        double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        double rr = i % 2 == 0 ? r : r * inner;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// Every glow is the same soft disc, so it is drawn once per sprite into a small alpha stamp and
// big glows lay it down scaled and tinted: sampling a stamp costs a fraction of a radial gradient
// per pixel. The stamp hangs on the sprite's own surface, so threads never share one.
constexpr int kStampSize = 64;
// Only its address is used, as the key.
const cairo_user_data_key_t stampKey{};

// Returns the stamp kept on the context's target, making it on first use. The pointer is borrowed:
// the target frees the stamp through the callback below, so callers must not destroy it.
cairo_surface_t* GlowStamp(cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    auto* stamp = static_cast<cairo_surface_t*>(cairo_surface_get_user_data(target, &stampKey));
    if (stamp) return stamp;
    stamp = cairo_image_surface_create(CAIRO_FORMAT_A8, kStampSize, kStampSize);
    cairo_t* c = cairo_create(stamp);
    double h = kStampSize / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(h, h, 0, h, h, h);
    // The colour is irrelevant in an alpha-only surface, as Glow supplies the tint. The stops
    // match those of Glow's small branch, so both fade alike; change them together.
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(c, p);
    cairo_paint(c);
    cairo_pattern_destroy(p);
    cairo_destroy(c);
    cairo_surface_set_user_data(target, &stampKey, stamp, [](void* s) {
        cairo_surface_destroy(static_cast<cairo_surface_t*>(s));
    });
    return stamp;
}

}  // namespace

// Takes its opacity from `alpha` alone and ignores the one in `c`. It must not be called with a
// path pending, because its square would join that path and the fill or clip would use it up.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgba c, double alpha) {
    if (r <= 0) return;
    double dx = r, dy = 0;
    // The choice depends on the radius in device pixels, so it follows the current scale: 10 units
    // at scale 2 is 20 pixels and takes the gradient, 46 units is 92 and takes the stamp.
    cairo_user_to_device_distance(cr, &dx, &dy);
    if (std::hypot(dx, dy) < 24) {
        // Small glows: a gradient is cheaper than the stamp's set-up. It is clear at `r`, so its
        // square looks the same as its circle, and a rectilinear fill costs a third of a round one.
        RadialFill(cr, cx, cy, 0, r,
                   {{0, {c.r, c.g, c.b, alpha}},
                    {0.35, {c.r, c.g, c.b, alpha * 0.45}},
                    {1, {c.r, c.g, c.b, 0}}});
        cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
        cairo_fill(cr);
        return;
    }
    cairo_surface_t* stamp = GlowStamp(cr);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(stamp);
    cairo_matrix_t m;
    // Pattern space maps user space onto the stamp.
    cairo_matrix_init_scale(&m, kStampSize / (2 * r), kStampSize / (2 * r));
    // The shift applies to a point before the scale does, so cx - r lands on 0 and cx + r on 64,
    // the stamp's two edges.
    cairo_matrix_translate(&m, -(cx - r), -(cy - r));
    cairo_pattern_set_matrix(mask, &m);
    cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    // The restore lifts the clip again, but the tint was set before the save and remains the
    // source.
    cairo_save(cr);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    cairo_clip(cr);
    cairo_mask(cr, mask);
    cairo_restore(cr);
    cairo_pattern_destroy(mask);
}

// Strokes from the widest layer to the narrowest, so the overlap builds up towards the line. Width
// 12 in 3 layers gives strokes of 12, 8 and 4, each at half of `alpha`. The path is kept between
// layers and dropped at the end.
void GlowStroke(cairo_t* cr, Rgba c, double width, int layers, double alpha) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = layers; i >= 1; --i) {
        cairo_set_line_width(cr, width * i / layers);
        SetColor(cr, c, alpha / layers * 1.5);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void Starfield(cairo_t* cr, double w, double h, int count, uint32_t seed, double maxRadius,
               double brightness) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        // Each star takes five numbers in a fixed order: x, y, size, tint, brightness. Adding or
        // moving a draw changes the whole sky for every seed.
        double x = rnd.Uniform() * w, y = rnd.Uniform() * h;
        // Cubing favours small stars: a draw of 0.5 gives 0.125, and only draws above about 0.77
        // pass the glow limit below.
        double size = std::pow(rnd.Uniform(), 3.0);
        double r = 0.3 + size * maxRadius;
        double tint = rnd.Uniform();
        Rgba c = tint < 0.2 ? Hex(0xbfe8ff) : tint < 0.3 ? Hex(0xffe7b0) : Hex(0xffffff);
        double a = (0.35 + 0.65 * rnd.Uniform()) * brightness;
        if (size > 0.45) {
            Glow(cr, x, y, r * 4, c, a * 0.35);
            // A few bright ones get a cross flare.
            if (size > 0.7) {
                SetColor(cr, c, a * 0.6);
                cairo_set_line_width(cr, r * 0.35);
                cairo_move_to(cr, x - r * 5, y);
                cairo_line_to(cr, x + r * 5, y);
                cairo_move_to(cr, x, y - r * 5);
                cairo_line_to(cr, x, y + r * 5);
                cairo_stroke(cr);
            }
        }
        // Set again here because the glow and the flare leave a fainter source behind.
        SetColor(cr, c, a);
        // A dot of a pixel or two looks the same as a square of its area, at far less cost.
        if (r < 0.9)
            cairo_rectangle(cr, x - r * 0.89, y - r * 0.89, r * 1.77, r * 1.77);
        else
            Circle(cr, x, y, r);
        cairo_fill(cr);
    }
}

void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size,
              double maxWidth) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (maxWidth > 0 && ext.width > maxWidth) {
        // Text 120 wide with a limit of 90 goes from size 40 to 30. It is measured again because
        // the bearings used below change with the size.
        cairo_set_font_size(cr, size * maxWidth / ext.width);
        cairo_text_extents(cr, text.c_str(), &ext);
    }
    // The bearings run from the text origin to the corner of the inked box, so this centres the
    // visible ink and not the baseline or the advance.
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text.c_str());
}

void FancyText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgba top,
               Rgba bottom, Rgba outline, double maxWidth) {
    // The shadow's stroke uses up its path, hence the second TextPath for the face. Offsets and
    // line widths follow the requested `size`, even where `maxWidth` has shrunk the letters.
    TextPath(cr, text, cx, cy + size * 0.06, size, maxWidth);
    SetColor(cr, Hex(0x000000, 0.45));
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    TextPath(cr, text, cx, cy, size, maxWidth);
    SetColor(cr, outline);
    cairo_set_line_width(cr, size * 0.12);
    // The fill that follows covers the inner half of this stroke, so about 0.06 of the size shows
    // as the outline.
    cairo_stroke_preserve(cr);
    LinearFill(cr, 0, cy - size * 0.5, 0, cy + size * 0.5, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// A xorshift step; a state of zero would stay zero, and the constructor's + 1 keeps seed 0 out of
// it. The top 24 bits over 2^24 give a value from 0 up to but not including 1.
double Random::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) / 16777216.0;
}

void Saved(cairo_t* cr, const std::function<void()>& draw) {
    // Cairo's saved state leaves out the path, so one that `draw` builds and doesn't paint is
    // still there afterwards.
    cairo_save(cr);
    draw();
    cairo_restore(cr);
}

void InkFill(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x0d1238, 0.85));
    cairo_set_line_width(cr, 6);
    // The fill hides the inner half, leaving 3 units of ink outside the shape. The gradient below
    // is fixed to the tile, so symbols share one shading wherever their path lies.
    cairo_stroke_preserve(cr);
    LinearFill(cr, 0, 10, 0, 90, {{0, Hex(0xffffff)}, {1, Hex(0xc8dcff)}});
    cairo_fill(cr);
}

}  // namespace nebrix::content::paint
