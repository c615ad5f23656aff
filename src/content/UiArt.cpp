/*
 * Builds interface sprites with cairo: panels, buttons, progress bars, background strips and the
 * title. AddUiArt only appends recipes, each with a name, a size and a callback that draws when it
 * is called; the helpers do the drawing for most of them. Offsets are fixed numbers in the
 * sprite's own units, so the size in a recipe and the size its drawing uses must be changed
 * together. Later shapes cover earlier ones, so the order of calls is the stacking order.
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

void Panel(cairo_t* cr, double w, double h) {
    double r = 36;
    // Four nested shapes of 8% each build a soft shadow: where they all overlap it reaches about
    // 28%, at the rim 8%. The widest one ends exactly at h, so a larger spread would be cut off at
    // the bottom.
    for (int i = 4; i >= 1; --i) {
        RoundedRect(cr, 10 - i * 2, 14 - i, w - 20 + i * 4, h - 22 + i * 3, r + i * 2);
        SetColor(cr, Hex(0x000010, 0.08));
        cairo_fill(cr);
    }
    RoundedRect(cr, 10, 8, w - 20, h - 20, r);
    LinearFill(cr, 0, 8, 0, h - 12, {{0, Hex(0x24317a)}, {0.5, Hex(0x161d55)}, {1, Hex(0x0d1138)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7ad8ff, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, 22, 20, w - 44, h - 44, r - 10);
    SetColor(cr, Hex(0x9fb8ff, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Saved(cr, [&] {
        RoundedRect(cr, 10, 8, w - 20, h - 20, r);
        cairo_clip(cr);
        // The count follows the area, so both panel sizes look equally dense: 53 stars at 800 by
        // 600, 24 at 600 by 360.
        Starfield(cr, w, h, static_cast<int>(w * h / 9000), 77, 1.6, 0.5);
        Glow(cr, w * 0.2, h * 0.1, w * 0.4, pal::kViolet, 0.35);
        LinearFill(cr, 0, 8, 0, 8 + h * 0.25, {{0, Hex(0xffffff, 0.12)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
}

void Button(cairo_t* cr, double w, double h, Rgba c, bool round) {
    // The radius leaves room for the lip below: a round button of 100 has radius 46 around y 48,
    // and its lip, 6 lower, ends at 100.
    double r = round ? w / 2 - 4 : h / 2 - 6;
    auto shape = [&](double dy, double inset) {
        if (round)
            Circle(cr, w / 2, h / 2 - 2 + dy, r - inset);
        else
            RoundedRect(cr, 4 + inset, 4 + dy + inset, w - 8 - 2 * inset, h - 14 - 2 * inset,
                        r - inset);
    };
    // The dark copy 6 units down goes first; the body then hides all but its lower edge, which
    // reads as thickness.
    shape(6, 0);
    SetColor(cr, Darker(c, 0.6));
    cairo_fill(cr);
    shape(0, 0);
    LinearFill(cr, 0, 0, 0, h, {{0, Lighter(c, 0.35)}, {0.5, c}, {1, Darker(c, 0.3)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(c, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gloss on the top half.
    Saved(cr, [&] {
        shape(0, 5);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, w, round ? h * 0.45 : h * 0.42);
        LinearFill(cr, 0, 0, 0, h * 0.45, {{0, Hex(0xffffff, 0.55)}, {1, Hex(0xffffff, 0.08)}});
        cairo_fill(cr);
    });
    // An inset of 2 puts this light line just inside the dark outline, which reaches 1.5 inwards.
    shape(0, 2);
    SetColor(cr, Lighter(c, 0.6), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Progress(cairo_t* cr, bool fill) {
    double w = 900, h = 40;
    // Both variants share this outline, so the fill lies exactly over the trough. The radius of 18
    // is half the inner height of 36, which makes the ends round.
    RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    if (fill) {
        LinearFill(cr, 0, 0, 0, h, {{0, Hex(0x9ff6ff)}, {0.45, Hex(0x2bc8ff)}, {1, Hex(0x1a6fd8)}});
        cairo_fill(cr);
        RoundedRect(cr, 10, 6, w - 20, 10, 5);
        SetColor(cr, Hex(0xffffff, 0.45));
        cairo_fill(cr);
    } else {
        LinearFill(cr, 0, 0, 0, h, {{0, Hex(0x05081c)}, {1, Hex(0x1a2350)}});
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x6a86d8, 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// The title stands about twice as wide as high, the shape the Splash and Home screens give it.
void Logo(cairo_t* cr) {
    double w = 900, h = 400;
    Saved(cr, [&] {
        cairo_translate(cr, w / 2, h / 2 + 10);
        // Squashes the glow's radius of 440 to about 185 vertically, so it fits the height of 400.
        cairo_scale(cr, 1.0, 0.42);
        Glow(cr, 0, 0, w / 2 - 10, pal::kViolet, 0.55);
    });
    // An orbit ring behind the title with a planet riding it.
    Saved(cr, [&] {
        cairo_translate(cr, w / 2, 232);
        cairo_rotate(cr, -0.1);
        // The circle is squashed before it is tilted, as cairo applies the last transform first.
        // Stroking under the same scale thins the line from 12 at the sides to 3.6 at top and
        // bottom.
        cairo_scale(cr, 1.0, 0.3);
        Circle(cr, 0, 0, 410);
        SetColor(cr, pal::kCyan, 0.55);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    });
    glyphs::Planet(cr, 790, 120, 50, Hex(0xe0643b), Hex(0xffc07a), 3, true);
    FancyText(cr, "Solitaire", w / 2, 110, 92, Hex(0xffffff), Hex(0xa8e8ff), Hex(0x101a5a), 560);
    FancyText(cr, "NEBRIX", w / 2, 250, 168, Hex(0xfff6c0), Hex(0xff9a1f), Hex(0x3a1160), 780);
    glyphs::Sparkle(cr, 110, 200, 64, pal::kCyan);
    glyphs::Sparkle(cr, 760, 340, 44, pal::kGold);
    glyphs::Sparkle(cr, 200, 350, 30, Hex(0xffffff));
}

}  // namespace

void AddUiArt(RecipeList& list) {
    list.push_back({"panel", 800, 600, 1, [](cairo_t* cr) { Panel(cr, 800, 600); }});
    list.push_back({"panel_small", 600, 360, 1, [](cairo_t* cr) { Panel(cr, 600, 360); }});
    const std::pair<const char*, uint32_t> buttons[] = {{"button_green", 0x35c24f},
                                                        {"button_blue", 0x2f7fe8},
                                                        {"button_red", 0xe0304a},
                                                        {"button_orange", 0xff9020},
                                                        {"button_grey", 0x6a7290}};
    for (const auto& [name, rgb] : buttons) {
        // Captured by value below, because the callback outlives this loop iteration.
        Rgba c = Hex(rgb);
        list.push_back({name, 300, 100, 2, [c](cairo_t* cr) { Button(cr, 300, 100, c, false); }});
    }
    list.push_back({"button_round", 100, 100, 2,
                    [](cairo_t* cr) { Button(cr, 100, 100, Hex(0x7a4df0), true); }});
    list.push_back({"progress_bg", 900, 40, 2, [](cairo_t* cr) { Progress(cr, false); }});
    list.push_back({"progress_fill", 900, 40, 2, [](cairo_t* cr) { Progress(cr, true); }});
    // The shade behind a column of Home's round buttons: deep space at the screen's edge, clear
    // towards the middle, so the map's planets fade out as they pass beneath the buttons.
    list.push_back(
        {"column_shade", 64, 256, 1, [](cairo_t* cr) {
             LinearFill(
                 cr, 0, 0, 64, 0,
                 {{0, Hex(0x05061a, 0.9)}, {0.55, Hex(0x05061a, 0.7)}, {1, Hex(0x05061a, 0)}});
             cairo_rectangle(cr, 0, 0, 64, 256);
             cairo_fill(cr);
         }});
    // A band of stars that tiles sideways (the same seed drawn again one width to the left and
    // right), for scrolling behind a title.
    list.push_back(
        {"band_stars", 600, 120, 2, [](cairo_t* cr) {
             LinearFill(cr, 0, 0, 0, 120,
                        {{0, Hex(0x1a1050, 0)}, {0.5, Hex(0x2a1a70, 0.55)}, {1, Hex(0x1a1050, 0)}});
             cairo_rectangle(cr, 0, 0, 600, 120);
             cairo_fill(cr);
             // A star at x 599 spills over the right edge; the copy shifted by -600 draws the
             // missing part at the left edge, so the tiles meet without a seam.
             for (double dx : {-600.0, 0.0, 600.0})
                 Saved(cr, [&] {
                     cairo_translate(cr, dx, 0);
                     Starfield(cr, 600, 120, 46, 7u, 2.6, 0.9);
                 });
         }});
    list.push_back({"logo", 900, 400, 2, Logo});
}

}  // namespace nebrix::content
