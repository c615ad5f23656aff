#include <cmath>
#include <numbers>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

// Small pieces of interface furniture: toggle tiles, count badges, the keyboard focus ring, the
// shop and play icons, and the face of a card that has been seen through.
namespace nebrix::content {

using namespace paint;
namespace pal = palette;

namespace {

// A green round badge with a white tick, r its radius; the tick scales with it.
void CheckBadge(cairo_t* cr, double cx, double cy, double r) {
    const double k = r / 20;
    Circle(cr, cx, cy, r);
    RadialFill(cr, cx - 0.3 * r, cy - 0.3 * r, 2, r * 1.3,
               {{0, Hex(0x9dffa8)}, {1, Hex(0x1f9a3a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 9 * k, cy + k);
    cairo_line_to(cr, cx - 2 * k, cy + 8 * k);
    cairo_line_to(cr, cx + 10 * k, cy - 7 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5 * k);
    cairo_stroke(cr);
}

// A rounded tile for a pre-game choice; the item icon is laid on top of it.
void Toggle(cairo_t* cr, bool on) {
    double s = 160;
    if (on) {
        for (int i = 5; i >= 1; --i) {
            RoundedRect(cr, 10 - i * 1.6, 10 - i * 1.6, s - 20 + i * 3.2, s - 20 + i * 3.2, 26 + i);
            SetColor(cr, Hex(0x5dffb0), 0.11);
            cairo_fill(cr);
        }
    }
    RoundedRect(cr, 12, 16, s - 24, s - 24, 24);
    SetColor(cr, Hex(0x000010, 0.4));
    cairo_fill(cr);
    RoundedRect(cr, 12, 12, s - 24, s - 24, 24);
    if (on)
        LinearFill(cr, 0, 12, 0, s - 12,
                   {{0, Hex(0x2f9a8a)}, {0.55, Hex(0x1a5a6a)}, {1, Hex(0x123a58)}});
    else
        LinearFill(cr, 0, 12, 0, s - 12, {{0, Hex(0x2a3360)}, {1, Hex(0x141a3a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, on ? Hex(0xb8ffe0) : Hex(0x5a6aa8, 0.8));
    cairo_set_line_width(cr, on ? 4.5 : 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, 20, 18, s - 40, 44, 18);
    SetColor(cr, Hex(0xffffff, on ? 0.16 : 0.07));
    cairo_fill(cr);
    // The check: a round green seal at the top right, only when chosen.
    if (on) {
        double cx = s - 30, cy = 30, r = 20;
        Circle(cr, cx, cy + 2, r);
        SetColor(cr, Hex(0x000010, 0.35));
        cairo_fill(cr);
        CheckBadge(cr, cx, cy, r);
    }
}

// The round count badge: the count is written on it by the caller.
void Badge(cairo_t* cr) {
    double c = 24, r = 21;
    Circle(cr, c, c + 1.5, r);
    SetColor(cr, Hex(0x000010, 0.4));
    cairo_fill(cr);
    Circle(cr, c, c, r);
    RadialFill(cr, c - 6, c - 8, 2, r * 1.3,
               {{0, Hex(0xff8a7a)}, {0.6, Hex(0xe0283a)}, {1, Hex(0x8a0a1a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void FocusRing(cairo_t* cr) {
    // The card (130 x 180) sits in the middle, so the ring runs 3 units outside its edge.
    auto ring = [&](double grow) {
        RoundedRect(cr, 10 - grow, 10 - grow, 130 + 2 * grow, 180 + 2 * grow, 12 + grow);
    };
    for (int i = 5; i >= 1; --i) {
        ring(3 + i * 0.8);
        SetColor(cr, Hex(0x6ae8ff), 0.16);
        cairo_set_line_width(cr, i * 2.2);
        cairo_stroke(cr);
    }
    ring(3);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Corner ticks make the ring read as a cursor, not as another hint glow.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [x, y, dx, dy] : {std::tuple{5.0, 5.0, 1.0, 1.0},
                                {145.0, 5.0, -1.0, 1.0},
                                {5.0, 195.0, 1.0, -1.0},
                                {145.0, 195.0, -1.0, -1.0}}) {
        cairo_move_to(cr, x, y + dy * 22);
        cairo_line_to(cr, x, y + dy * 8);
        cairo_curve_to(cr, x, y, x, y, x + dx * 8, y);
        cairo_line_to(cr, x + dx * 22, y);
        SetColor(cr, Hex(0x0a1a40, 0.6));
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xbff6ff));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// A face seen through the back before the card is free: cool smoked glass with a dashed rim.
// The table multiplies it by green, so it keeps its light and dark in the green channel.
void SeenFront(cairo_t* cr) {
    card::Shadow(cr);
    card::BodyPath(cr);
    // Light where the rank and suit are, deeper towards the rim: under the green the face reads
    // as a glass hologram rather than a flat neon slab.
    RadialFill(cr, 65, 86, 10, 118,
               {{0, Hex(0xe4f6fa)}, {0.55, Hex(0xb0d2e0)}, {1, Hex(0x6a90aa)}});
    cairo_fill(cr);
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        // Two glass streaks.
        for (auto [x0, wdt] : {std::pair{10.0, 26.0}, {52.0, 10.0}}) {
            cairo_move_to(cr, x0, 182);
            cairo_line_to(cr, x0 + 70, 0);
            cairo_line_to(cr, x0 + 70 + wdt, 0);
            cairo_line_to(cr, x0 + wdt, 182);
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0xffffff, 0.28));
        cairo_fill(cr);
        // A faint scan of fine lines, like a picture on a screen.
        for (double y = card::kY + 3; y < card::kY + card::kH; y += 4) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, 130, y);
        }
        SetColor(cr, Hex(0x2a4a6a, 0.1));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    });
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0x5a7a98));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double dash[] = {5, 4};
    cairo_set_dash(cr, dash, 2, 0);
    card::BodyPath(cr, 5);
    SetColor(cr, Hex(0x2a4a6a, 0.55));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void HintTag(cairo_t* cr) {
    RoundedRect(cr, 3, 4, 114, 38, 19);
    SetColor(cr, Hex(0x000010, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, 3, 2, 114, 38, 19);
    LinearFill(cr, 0, 2, 0, 40, {{0, Hex(0x5aff8a)}, {1, Hex(0x15a045)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xeaffef));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Level 1's pointer: a gold arrow pointing down, with a dark rim so it reads over a white card.
void TutorialArrow(cairo_t* cr) {
    auto path = [cr] {
        cairo_move_to(cr, 30, 6);
        cairo_line_to(cr, 70, 6);
        cairo_line_to(cr, 70, 58);
        cairo_line_to(cr, 92, 58);
        cairo_line_to(cr, 50, 112);
        cairo_line_to(cr, 8, 58);
        cairo_line_to(cr, 30, 58);
        cairo_close_path(cr);
    };
    Glow(cr, 50, 60, 50, pal::kGold, 0.35);
    path();
    LinearFill(cr, 0, 6, 0, 112, {{0, Hex(0xfff2a8)}, {1, pal::kGold}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3a1a08));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Play(cairo_t* cr) {
    cairo_move_to(cr, 34, 18);
    cairo_curve_to(cr, 30, 16, 26, 19, 26, 24);
    cairo_line_to(cr, 26, 76);
    cairo_curve_to(cr, 26, 81, 30, 84, 34, 82);
    cairo_line_to(cr, 80, 56);
    cairo_curve_to(cr, 84, 53, 84, 47, 80, 44);
    cairo_close_path(cr);
    InkFill(cr);
}

// A gift with a gold bow: the shop's round button.
void Shop(cairo_t* cr) {
    Glow(cr, 50, 54, 48, pal::kPink, 0.35);
    RoundedRect(cr, 18, 44, 64, 44, 6);
    LinearFill(cr, 0, 44, 0, 88, {{0, Hex(0xff5a9a)}, {1, Hex(0xb01a5a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3a0a20));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 12, 32, 76, 18, 5);
    LinearFill(cr, 0, 32, 0, 50, {{0, Hex(0xff8ab8)}, {1, Hex(0xd0306a)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3a0a20));
    cairo_stroke(cr);
    // Ribbon down the middle and the bow above.
    cairo_rectangle(cr, 43, 32, 14, 56);
    LinearFill(cr, 43, 0, 57, 0, {{0, Hex(0xffe27a)}, {0.5, Hex(0xfff4c0)}, {1, Hex(0xd89a1a)}});
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 50, 32);
        cairo_curve_to(cr, 50 + side * 6, 10, 50 + side * 30, 8, 50 + side * 24, 28);
        cairo_curve_to(cr, 50 + side * 20, 34, 50 + side * 8, 33, 50, 32);
        cairo_close_path(cr);
        LinearFill(cr, 0, 10, 0, 34, {{0, Hex(0xfff0a0)}, {1, pal::kGoldDark}});
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x6b3f00));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Circle(cr, 50, 31, 5);
    SetColor(cr, Hex(0xffe27a));
    cairo_fill(cr);
    glyphs::Sparkle(cr, 84, 24, 22, Hex(0xffffff));
}

// Bag markers laid over a card back: still locked (a veil and a padlock, with the bottom left
// clear for the price), in use (a gold frame with a check), picked to buy (a pulsing-blue frame).
void BagLockCover(cairo_t* cr) {
    Saved(cr, [&] {
        card::BodyPath(cr);
        cairo_clip(cr);
        SetColor(cr, Hex(0x05071a, 0.62));
        cairo_paint(cr);
    });
    Glow(cr, 65, 78, 42, Hex(0x8fa6ff), 0.3);
    glyphs::Padlock(cr, 65, 78, 62);
}

void BagFrame(cairo_t* cr, Rgba c, bool check) {
    for (int i = 4; i >= 1; --i) {
        card::BodyPath(cr, -1.0 + i * 0.6);
        SetColor(cr, c, 0.16);
        cairo_set_line_width(cr, i * 2.4);
        cairo_stroke(cr);
    }
    card::BodyPath(cr, 1.2);
    SetColor(cr, Lighter(c, 0.4));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    if (!check) return;
    CheckBadge(cr, 104, 30, 18);
}

// The picture shown for a player who has none: a helmet in a round frame.
void AvatarDefault(cairo_t* cr) {
    Circle(cr, 50, 50, 46);
    LinearFill(cr, 0, 4, 0, 96, {{0, Hex(0x5a3ad0)}, {1, Hex(0x1a1458)}});
    cairo_fill(cr);
    Saved(cr, [&] {
        Circle(cr, 50, 50, 46);
        cairo_clip(cr);
        Starfield(cr, 100, 100, 18, 61, 1.2, 0.7);
        // Shoulders, then the helmet and its visor.
        cairo_arc(cr, 50, 112, 40, std::numbers::pi, 2 * std::numbers::pi);
        cairo_close_path(cr);
        LinearFill(cr, 10, 0, 90, 0, {{0, Hex(0xf2f4fa)}, {1, Hex(0xaab2c8)}});
        cairo_fill(cr);
    });
    Circle(cr, 50, 44, 24);
    LinearFill(cr, 26, 0, 74, 0, {{0, Hex(0xf6f8ff)}, {1, Hex(0xa8b0c8)}});
    cairo_fill(cr);
    RoundedRect(cr, 33, 32, 34, 24, 11);
    LinearFill(cr, 0, 32, 0, 56, {{0, Hex(0xffc070)}, {0.5, Hex(0x6a3ab0)}, {1, Hex(0x1a1050)}});
    cairo_fill(cr);
    Circle(cr, 41, 38, 3.5);
    SetColor(cr, Hex(0xffffff, 0.85));
    cairo_fill(cr);
    Circle(cr, 50, 50, 46);
    SetColor(cr, Hex(0x9fe8ff));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

}  // namespace

void AddWidgetArt(RecipeList& list) {
    list.push_back({"toggle_on", 160, 160, 2, [](cairo_t* cr) { Toggle(cr, true); }});
    list.push_back({"toggle_off", 160, 160, 2, [](cairo_t* cr) { Toggle(cr, false); }});
    list.push_back({"badge", 48, 48, 2, Badge});
    list.push_back({"focus_ring", 150, 200, 2, FocusRing});
    list.push_back({"card_front_seen", 130, 180, 2, SeenFront});
    list.push_back({"hint_tag", 120, 44, 2, HintTag});
    list.push_back({"tutorial_arrow", 100, 120, 2, TutorialArrow});
    list.push_back({"icon_play", 100, 100, 2, Play});
    list.push_back({"avatar_default", 100, 100, 2, AvatarDefault});
    list.push_back({"bag_lock_cover", 130, 180, 2, BagLockCover});
    list.push_back(
        {"bag_selected", 130, 180, 2, [](cairo_t* cr) { BagFrame(cr, pal::kGold, true); }});
    list.push_back(
        {"bag_picked", 130, 180, 2, [](cairo_t* cr) { BagFrame(cr, pal::kCyan, false); }});
    list.push_back({"icon_shop", 100, 100, 2, Shop});
    // The booster row of the table first asked for these names.
    list.push_back({"icon_lucky", 100, 100, 2, {}, "item_lucky"});
    list.push_back({"icon_see", 100, 100, 2, {}, "item_see"});
    list.push_back({"icon_double", 100, 100, 2, {}, "item_double"});
}

}  // namespace nebrix::content
