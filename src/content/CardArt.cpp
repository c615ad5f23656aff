/*
 * Draws the pieces of a playing card (blank front, ranks, suits, gold front and back, hint
 * outlines) and lists each as a named recipe. AddCardArt itself paints nothing: it stores draw
 * functions that run when they are later handed a cairo context. The shapes in namespace card are
 * shared with the card backs, so changing them changes those too. Within a drawing the order is
 * shadow, body, decoration, edge lines, because later paint covers earlier paint.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

namespace nebrix::content {

using namespace paint;
namespace pal = palette;
using glyphs::Suit;

namespace {}  // namespace

namespace card {

// Only builds the path; the caller fills, clips or strokes it. A negative inset grows the shape
// beyond the card. The corner radius shrinks along with the inset to keep the lines parallel, but
// stops at 2 so that corners stay round.
void BodyPath(cairo_t* cr, double inset) {
    RoundedRect(cr, kX + inset, kY + inset, kW - 2 * inset, kH - 2 * inset,
                std::max(2.0, kRadius - inset));
}

// Stacks three faint shapes, widest first, so the shade is deepest next to the card and thins
// outwards. At i = 3 the shape starts 1.8 to the left and is 3.6 wider, so it sticks out evenly at
// both sides, while its top lies 3.6 lower, which makes the shadow fall downwards.
void Shadow(cairo_t* cr) {
    for (int i = 3; i >= 1; --i) {
        RoundedRect(cr, kX - i * 0.6, kY + 1.5 + i * 0.7, kW + i * 1.2, kH + i * 0.8, kRadius + i);
        SetColor(cr, Hex(0x000018, 0.1));
        cairo_fill(cr);
    }
}

}  // namespace card

namespace {

void Front(cairo_t* cr) {
    card::Shadow(cr);
    card::BodyPath(cr);
    LinearFill(cr, 0, card::kY, 0, card::kY + card::kH,
               {{0, Hex(0xffffff)}, {0.6, Hex(0xf6f8fd)}, {1, Hex(0xe3e8f4)}});
    cairo_fill(cr);
    // A faint sheen and an inner frame, the way printed cards have one.
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0xaab4d0));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    card::BodyPath(cr, 5);
    SetColor(cr, Hex(0x7d8bc0, 0.18));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    Glow(cr, card::kX + card::kW / 2, card::kY + card::kH / 2, 60, Hex(0xdfe6ff), 0.35);
}

// rank must lie in 1 to 13, as the loop in AddCardArt supplies it; 1 gives "A" and 11 gives "J".
const char* RankText(int rank) {
    static const char* kTexts[] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
    return kTexts[rank - 1];
}

void Rank(cairo_t* cr, int rank, bool red) {
    // The point 20, 23 is the middle of the 40 by 46 sprite. "10" is the only text with two
    // characters and so gets a last argument of its own.
    TextPath(cr, RankText(rank), 20, 23, 38, rank == 10 ? 38 : 34);
    Rgba top = red ? Hex(0xf0304f) : Hex(0x3a3f5c);
    Rgba bottom = red ? Hex(0xa50d28) : Hex(0x0b0d18);
    LinearFill(cr, 0, 4, 0, 42, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

void GoldFace(cairo_t* cr) {
    card::Shadow(cr);
    card::BodyPath(cr);
    LinearFill(cr, card::kX, card::kY, card::kX + card::kW, card::kY + card::kH,
               {{0, Hex(0xfff3b8)}, {0.35, pal::kGold}, {0.7, Hex(0xf5b02a)}, {1, Hex(0xc97d0c)}});
    cairo_fill(cr);
    // The clip belongs to this block alone: the outer edge line below, 1.2 wide at inset 0.5,
    // reaches 0.1 past the body and would be trimmed by it.
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        // Diagonal sheen.
        cairo_move_to(cr, 0, 70);
        cairo_line_to(cr, 90, 0);
        cairo_line_to(cr, 120, 0);
        cairo_line_to(cr, 0, 100);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xffffff, 0.3));
        cairo_fill(cr);
        Glow(cr, 65, 92, 55, Hex(0xfff8d8), 0.5);
    });
    card::BodyPath(cr, 4);
    SetColor(cr, Hex(0xfff6c8, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0x8a5200));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void GoldBack(cairo_t* cr) {
    card::Shadow(cr);
    card::BodyPath(cr);
    LinearFill(cr, card::kX, card::kY, card::kX + card::kW, card::kY + card::kH,
               {{0, Hex(0xffe98a)}, {0.5, Hex(0xe8a21f)}, {1, Hex(0x9a5a05)}});
    cairo_fill(cr);
    Saved(cr, [&] {
        card::BodyPath(cr, 6);
        cairo_clip(cr);
        RadialFill(cr, 65, 90, 5, 90, {{0, Hex(0xffe27a)}, {1, Hex(0xb36a05)}});
        cairo_paint(cr);
        // Rays from the centre.
        for (int i = 0; i < 16; ++i) {
            // One wedge every 22.5 degrees, 0.18 radians wide. Its length of 120 exceeds the 111
            // from the centre to a corner of the 130 by 180 area, so the clip, not the wedge, ends
            // each ray.
            double a = i * std::numbers::pi / 8;
            cairo_move_to(cr, 65, 90);
            cairo_line_to(cr, 65 + 120 * std::cos(a - 0.09), 90 + 120 * std::sin(a - 0.09));
            cairo_line_to(cr, 65 + 120 * std::cos(a + 0.09), 90 + 120 * std::sin(a + 0.09));
            cairo_close_path(cr);
        }
        // All the wedges form one path filled once, so the light does not build up where they meet
        // in the centre.
        SetColor(cr, Hex(0xfff4c0, 0.25));
        cairo_fill(cr);
        Starfield(cr, 130, 180, 30, 21, 1.2, 0.8);
    });
    // This line follows the edge of the clip above; drawn under that clip, it would lose its outer
    // half.
    card::BodyPath(cr, 6);
    SetColor(cr, Hex(0xfff8d8));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    glyphs::GoldStar(cr, 65, 90, 56, true);
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0x6b3f00));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Strokes five widths from 8 down to 1.6 at alpha 0.14. Near the edge all of them overlap and add
// up to about 0.53, which gives a glow that fades to both sides. Nothing is filled, so a card
// beneath stays visible.
void HintOutline(cairo_t* cr, Rgba c) {
    for (int i = 5; i >= 1; --i) {
        card::BodyPath(cr, -1.0 + i * 0.2);
        SetColor(cr, c, 0.14);
        cairo_set_line_width(cr, i * 1.6);
        cairo_stroke(cr);
    }
    card::BodyPath(cr, 0.5);
    SetColor(cr, Lighter(c, 0.5));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

}  // namespace

void AddCardArt(RecipeList& list) {
    list.push_back({"card_front", kCardW, kCardH, 2, Front});
    for (int colour = 0; colour < 2; ++colour) {
        for (int rank = 1; rank <= 13; ++rank) {
            bool red = colour == 0;
            // rank and red are captured by value because the recipe is drawn after these loops
            // have ended.
            list.push_back({std::string(red ? "rank_red_" : "rank_black_") + std::to_string(rank),
                            40, 46, 2, [rank, red](cairo_t* cr) { Rank(cr, rank, red); }});
        }
    }
    const std::pair<const char*, Suit> suits[] = {{"spade", Suit::Spade},
                                                  {"club", Suit::Club},
                                                  {"diamond", Suit::Diamond},
                                                  {"heart", Suit::Heart}};
    for (const auto& [name, suit] : suits) {
        Suit s = suit;
        list.push_back({std::string("suit_") + name, 40, 40, 2,
                        [s](cairo_t* cr) { glyphs::SuitShape(cr, s, 20, 20, 36); }});
        list.push_back({std::string("suit_") + name + "_big", 80, 80, 2,
                        [s](cairo_t* cr) { glyphs::SuitShape(cr, s, 40, 40, 74); }});
    }
    list.push_back({"solving_gold", kCardW, kCardH, 2, GoldFace});
    list.push_back({"gold_back_card", kCardW, kCardH, 2, GoldBack});
    // The hints have the size of card_front and use the same body path, so they fit a card drawn
    // at the same place.
    list.push_back(
        {"hint_green", kCardW, kCardH, 2, [](cairo_t* cr) { HintOutline(cr, Hex(0x3dff7a)); }});
    list.push_back(
        {"hint_yellow", kCardW, kCardH, 2, [](cairo_t* cr) { HintOutline(cr, Hex(0xffd83d)); }});
}

}  // namespace nebrix::content
