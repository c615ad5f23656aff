/*
 * Draws the wheel, its pointer and hub, and the calendar cell with two overlays, as separate
 * sprites. AddWheelArt appends one recipe per sprite and does no drawing itself. The cell and its
 * overlays repeat the same 170 by 150 size and the same body outline, so that an overlay lies
 * exactly on a cell; a change to one must be made in the others. The wheel is laid out from
 * kSlots, with slot 0 at the top and the rest following clockwise.
 */
#include <cmath>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

// The lucky wheel and the daily-bonus calendar cells.
namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

// A multiple of the seven colours: with 15, slots 14 and 0 would stand side by side in the same
// colour.
constexpr int kSlots = 14;
constexpr double kWheel = 720;

// Seven hues twice round: neighbours always differ and opposite slots match.
const uint32_t kSegment[7] = {0x6a2fd0, 0x1f6fd8, 0x18a89a, 0x3b9a3a, 0xd8a020, 0xe0602a, 0xc8327a};

void Wheel(cairo_t* cr) {
    // For a wheel of 720 this gives centre 360, outer 352, rim 318 and a step of about 25.7
    // degrees.
    const double c = kWheel / 2, outer = c - 8, rim = outer - 34, step = 2 * M_PI / kSlots;
    Glow(cr, c, c, c, pal::kCyan, 0.35);
    // Rim: a gold band with lamps, one on each seam and one mid-slot.
    Circle(cr, c, c, outer);
    // The whole disc is filled; the slots then cover it out to rim and leave a gold band 34 wide.
    RadialFill(cr, c, c, rim, outer,
               {{0, pal::kGoldDark}, {0.45, Hex(0xffe49a)}, {1, pal::kGoldDark}});
    cairo_fill(cr);
    for (int i = 0; i < kSlots; ++i) {
        // Slot i is centred i steps clockwise from the top; its seams lie half a step either side.
        const double mid = -M_PI / 2 + i * step;
        const Rgba base = Hex(kSegment[i % 7]);
        cairo_move_to(cr, c, c);
        // cairo joins the centre to the start of the arc with a straight line. With y pointing
        // down, growing angles run clockwise.
        cairo_arc(cr, c, c, rim, mid - step / 2, mid + step / 2);
        cairo_close_path(cr);
        const double ex = c + std::cos(mid) * rim, ey = c + std::sin(mid) * rim;
        LinearFill(cr, c, c, ex, ey,
                   {{0, Darker(base, 0.45)}, {0.55, base}, {1, Lighter(base, 0.3)}});
        cairo_fill(cr);
    }
    // Seams.
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < kSlots; ++i) {
        // The half step leads from the middle of slot i to the seam after it. The lines start 70
        // from the centre, within the 74 radius of the hub's disc.
        const double a = -M_PI / 2 + (i + 0.5) * step;
        cairo_move_to(cr, c + std::cos(a) * 70, c + std::sin(a) * 70);
        cairo_line_to(cr, c + std::cos(a) * rim, c + std::sin(a) * rim);
    }
    SetColor(cr, Hex(0xfff2c0, 0.9));
    cairo_stroke(cr);
    for (int i = 0; i < kSlots * 2; ++i) {
        // Half steps give 28 lamps: even ones are mid-slot and pink, odd ones on a seam and cream.
        // A radius of rim + 17 is the middle of the gold band.
        const double a = -M_PI / 2 + i * step / 2;
        const double lx = c + std::cos(a) * (rim + 17), ly = c + std::sin(a) * (rim + 17);
        Glow(cr, lx, ly, 14, Hex(0xfff6d0), 0.7);
        Circle(cr, lx, ly, 6.5);
        SetColor(cr, i % 2 ? Hex(0xfff6d0) : Hex(0xff8ad8));
        cairo_fill(cr);
    }
    // A soft sheen across the top half, then the inner ring the hub sits in.
    Saved(cr, [&] {
        Circle(cr, c, c, rim);
        cairo_clip(cr);
        RadialFill(cr, c, c * 0.55, 0, rim, {{0, Hex(0xffffff, 0.18)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
    Circle(cr, c, c, rim);
    SetColor(cr, Hex(0x3a2000, 0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The fixed marker over the top slot: a gold pointer aimed at the hub.
void Pointer(cairo_t* cr) {
    Glow(cr, 50, 40, 48, pal::kGold, 0.5);
    cairo_move_to(cr, 50, 116);
    cairo_curve_to(cr, 30, 80, 14, 60, 14, 40);
    // From pi to two pi the arc passes over the top, from (14, 40), where the first curve ended,
    // to (86, 40), where the next begins, so the outline stays in one piece.
    cairo_arc(cr, 50, 40, 36, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 86, 60, 70, 80, 50, 116);
    cairo_close_path(cr);
    LinearFill(cr, 0, 4, 0, 116, {{0, Hex(0xfff0a0)}, {0.6, pal::kGold}, {1, pal::kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x5a3000));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Circle(cr, 50, 40, 14);
    RadialFill(cr, 46, 36, 0, 14, {{0, Hex(0xffd8f0)}, {1, pal::kPink}});
    cairo_fill(cr);
}

// The hub in the middle of the wheel; it carries the SPIN caption.
void Hub(cairo_t* cr) {
    const double c = 100;
    Glow(cr, c, c, 100, pal::kGold, 0.45);
    StarPath(cr, c, c, 92, 14, 0.86);
    LinearFill(cr, 0, 8, 0, 192, {{0, Hex(0xfff0a0)}, {1, pal::kGoldDark}});
    cairo_fill(cr);
    Circle(cr, c, c, 74);
    // The light centre sits up and to the left of the disc's own, as if lit from there.
    RadialFill(cr, c - 18, c - 22, 6, 80,
               {{0, Hex(0xff7ab0)}, {0.6, Hex(0xd3203f)}, {1, Hex(0x7a0a28)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xfff2c0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void Cell(cairo_t* cr, bool big) {
    const double w = 170, h = 150;
    RoundedRect(cr, 6, 8, w - 12, h - 12, 20);
    SetColor(cr, Hex(0x000010, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 12, h - 12, 20);
    if (big)
        LinearFill(cr, 0, 4, 0, h, {{0, Hex(0x6a3aa8)}, {0.5, Hex(0x47208a)}, {1, Hex(0x2a0f5a)}});
    else
        LinearFill(cr, 0, 4, 0, h, {{0, Hex(0x2c3c8a)}, {1, Hex(0x141a4e)}});
    cairo_fill_preserve(cr);
    SetColor(cr, big ? pal::kGold : Hex(0x7ad8ff, 0.7));
    cairo_set_line_width(cr, big ? 4 : 3);
    cairo_stroke(cr);
    // The day band along the top.
    Saved(cr, [&] {
        RoundedRect(cr, 4, 4, w - 12, h - 12, 20);
        // The clip trims the band's corners to the cell. A big cell's stars are clipped as well,
        // but they are spread over its full height.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, w, 34);
        SetColor(cr, big ? Hex(0xffc93c, 0.35) : Hex(0x7ad8ff, 0.18));
        cairo_fill(cr);
        if (big) Starfield(cr, w, h, 14, 31, 1.6, 0.8);
    });
}

void ActiveCover(cairo_t* cr) {
    const double w = 170, h = 150;
    RoundedRect(cr, 4, 4, w - 12, h - 12, 20);
    SetColor(cr, Hex(0x3bd16f, 0.16));
    cairo_fill_preserve(cr);
    GlowStroke(cr, Hex(0x7dff9a), 5, 4, 0.6);
    // The sharp border goes on last so that the glow does not soften it.
    RoundedRect(cr, 4, 4, w - 12, h - 12, 20);
    SetColor(cr, Hex(0xb8ffc8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void ReceivedCover(cairo_t* cr) {
    const double w = 170, h = 150;
    RoundedRect(cr, 4, 4, w - 12, h - 12, 20);
    SetColor(cr, Hex(0x05071a, 0.62));
    cairo_fill(cr);
    // x 83 is the middle of the body, which runs from 4 to 162; y 81 lies a little below its
    // middle, away from the day band.
    Circle(cr, w / 2 - 2, h / 2 + 6, 34);
    SetColor(cr, Hex(0x3bd16f));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x0b3a1a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2 - 20, h / 2 + 6);
    cairo_line_to(cr, w / 2 - 6, h / 2 + 20);
    cairo_line_to(cr, w / 2 + 16, h / 2 - 8);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 9);
    // The tick is an open path, so its two ends take the round caps and its corner the round join.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void AddWheelArt(RecipeList& list) {
    list.push_back({"spin_wheel", static_cast<int>(kWheel), static_cast<int>(kWheel), 1, Wheel});
    list.push_back({"spin_pointer", 100, 120, 2, Pointer});
    list.push_back({"spin_hub", 200, 200, 2, Hub});
    list.push_back({"daily_cell", 170, 150, 2, [](cairo_t* cr) { Cell(cr, false); }});
    list.push_back({"daily_cell_big", 170, 150, 2, [](cairo_t* cr) { Cell(cr, true); }});
    list.push_back({"daily_active", 170, 150, 2, ActiveCover});
    list.push_back({"daily_received", 170, 150, 2, ReceivedCover});
}

}  // namespace nebrix::content
