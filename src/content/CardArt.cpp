#include <cmath>
#include <string>

#include "content/Glyphs.h"
#include "content/Paint.h"
#include "content/SpriteRecipes.h"

namespace nebrix::content {

using namespace paint;
namespace pal = palette;
using glyphs::Suit;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kCardW = 130, kCardH = 180;
}  // namespace

namespace card {

void BodyPath(cairo_t* cr, double inset) {
    RoundedRect(cr, kX + inset, kY + inset, kW - 2 * inset, kH - 2 * inset,
                std::max(2.0, kRadius - inset));
}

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

// The frame every back shares; `art` paints inside it.
void Back(cairo_t* cr, Rgba rim, const std::function<void(double, double, double, double)>& art) {
    card::Shadow(cr);
    card::BodyPath(cr);
    LinearFill(cr, 0, card::kY, 0, card::kY + card::kH, {{0, Hex(0xf4f6ff)}, {1, Hex(0xc7cfe8)}});
    cairo_fill(cr);
    double x = card::kX + 6, y = card::kY + 6, w = card::kW - 12, h = card::kH - 12;
    Saved(cr, [&] {
        RoundedRect(cr, x, y, w, h, card::kRadius - 5);
        cairo_clip(cr);
        art(x, y, w, h);
        // A glassy top light over every back.
        LinearFill(cr, 0, y, 0, y + h * 0.5, {{0, Hex(0xffffff, 0.18)}, {1, Hex(0xffffff, 0)}});
        cairo_paint(cr);
    });
    RoundedRect(cr, x, y, w, h, card::kRadius - 5);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, card::kRadius - 8);
    SetColor(cr, rim, 0.5);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    card::BodyPath(cr, 0.5);
    SetColor(cr, Hex(0x8792b8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void Sky(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    LinearFill(cr, x, y, x + w * 0.3, y + h, {{0, top}, {1, bottom}});
    cairo_paint(cr);
}

void AddBacks(RecipeList& list) {
    using Art = std::function<void(cairo_t*, double, double, double, double)>;
    struct BackStyle {
        Rgba rim;
        Art art;
    };
    const BackStyle styles[] = {
        // Starfield with a constellation.
        {pal::kCyan,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x16205a), Hex(0x05071a));
             Starfield(cr, x + w, y + h, 140, 3, 1.6);
             const double pts[][2] = {
                 {0.25, 0.3}, {0.45, 0.42}, {0.62, 0.35}, {0.72, 0.55}, {0.5, 0.7}};
             SetColor(cr, pal::kCyan, 0.5);
             cairo_set_line_width(cr, 0.7);
             for (auto& p : pts) cairo_line_to(cr, x + p[0] * w, y + p[1] * h);
             cairo_stroke(cr);
             for (auto& p : pts) glyphs::Sparkle(cr, x + p[0] * w, y + p[1] * h, 10, pal::kCyan);
         }},
        // Nebula clouds.
        {pal::kPink,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x1a0b3d), Hex(0x080418));
             Random rnd(8);
             for (int i = 0; i < 14; ++i)
                 Glow(cr, x + w * rnd.Range(0.1, 0.9), y + h * rnd.Range(0.1, 0.9),
                      rnd.Range(18, 45),
                      i % 3 == 0   ? pal::kCyan
                      : i % 3 == 1 ? pal::kPink
                                   : Hex(0x7a3cff),
                      0.35);
             Starfield(cr, x + w, y + h, 90, 4, 1.4);
         }},
        // A ringed planet.
        {pal::kGold,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x0f2a5c), Hex(0x050b1f));
             Starfield(cr, x + w, y + h, 80, 5, 1.3);
             glyphs::Planet(cr, x + w / 2, y + h / 2, 26, Hex(0xd9893b), Hex(0xffe1a8), 9, true);
         }},
        // A galaxy swirl.
        {Hex(0xb98cff),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x150a35), Hex(0x04020d));
             Starfield(cr, x + w, y + h, 60, 6, 1.2);
             double cx = x + w / 2, cy = y + h / 2;
             Random rnd(12);
             Saved(cr, [&] {
                 cairo_translate(cr, cx, cy);
                 cairo_scale(cr, 1.0, 0.75);
                 for (int arm = 0; arm < 2; ++arm)
                     for (int i = 0; i < 160; ++i) {
                         double t = i / 160.0;
                         double a = arm * kPi + t * 3.6 * kPi / 2 * 2;
                         double r = 4 + t * 48 + rnd.Range(-3, 3);
                         Glow(cr, r * std::cos(a), r * std::sin(a), 2 + 4 * (1 - t),
                              Mix(Hex(0xffe6ff), Hex(0x7a5cff), t), 0.5);
                     }
             });
             Glow(cr, cx, cy, 16, Hex(0xfff2d8), 0.9);
         }},
        // A crescent moon.
        {Hex(0x9fe8ff),
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x0c3a4f), Hex(0x03111c));
             Starfield(cr, x + w, y + h, 90, 7, 1.3);
             double cx = x + w / 2, cy = y + h / 2;
             Glow(cr, cx, cy, 50, Hex(0xbff3ff), 0.3);
             Saved(cr, [&] {
                 Circle(cr, cx, cy, 30);
                 Circle(cr, cx + 13, cy - 8, 26);
                 cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                 cairo_clip(cr);
                 LinearFill(cr, cx - 30, cy - 30, cx + 10, cy + 30,
                            {{0, Hex(0xffffff)}, {1, Hex(0x9fc8e0)}});
                 cairo_paint(cr);
             });
         }},
        // A comet streaking across.
        {pal::kOrange,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x2a0f3f), Hex(0x0a0514));
             Starfield(cr, x + w, y + h, 100, 8, 1.3);
             double hx = x + w * 0.7, hy = y + h * 0.35;
             cairo_move_to(cr, hx, hy - 6);
             cairo_line_to(cr, x - 10, y + h * 0.85);
             cairo_line_to(cr, hx + 5, hy + 4);
             cairo_close_path(cr);
             LinearFill(cr, hx, hy, x, y + h * 0.85,
                        {{0, Hex(0xffd48a, 0.9)}, {1, Hex(0xff5a8a, 0)}});
             cairo_fill(cr);
             Glow(cr, hx, hy, 22, Hex(0xfff0c8), 0.9);
         }},
        // Orbits, the way the game's logo draws them.
        {pal::kCyan,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x0a1850), Hex(0x030615));
             Starfield(cr, x + w, y + h, 50, 9, 1.2);
             double cx = x + w / 2, cy = y + h / 2;
             for (int i = 0; i < 3; ++i)
                 Saved(cr, [&] {
                     cairo_translate(cr, cx, cy);
                     cairo_rotate(cr, i * kPi / 3);
                     cairo_scale(cr, 1.0, 0.38);
                     Circle(cr, 0, 0, 44);
                     SetColor(cr, pal::kCyan, 0.7);
                     cairo_set_line_width(cr, 1.4);
                     cairo_stroke(cr);
                 });
             for (int i = 0; i < 3; ++i) {
                 double a = i * kPi / 3;
                 Glow(cr, cx + 44 * std::cos(a) * std::cos(0.6), cy + 44 * std::sin(a) * 0.7, 6,
                      pal::kCyan, 0.9);
             }
             Glow(cr, cx, cy, 20, pal::kGold, 0.9);
             Circle(cr, cx, cy, 8);
             SetColor(cr, Hex(0xfff4c8));
             cairo_fill(cr);
         }},
        // Aurora bands.
        {pal::kGreen,
         [](cairo_t* cr, double x, double y, double w, double h) {
             Sky(cr, x, y, w, h, Hex(0x07243a), Hex(0x02080f));
             Starfield(cr, x + w, y + h, 80, 10, 1.2);
             for (int band = 0; band < 4; ++band) {
                 double by = y + h * (0.25 + band * 0.16);
                 cairo_move_to(cr, x - 5, by);
                 for (int i = 0; i <= 12; ++i) {
                     double px = x + w * i / 12.0;
                     cairo_line_to(cr, px, by + 9 * std::sin(i * 0.9 + band * 1.7));
                 }
                 Rgba c = band % 2 ? Hex(0x4dffc3) : Hex(0x3ec6ff);
                 SetColor(cr, c, 0.45);
                 cairo_set_line_width(cr, 9 - band);
                 cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                 cairo_stroke(cr);
             }
         }},
    };
    for (int i = 0; i < 8; ++i) {
        const BackStyle& st = styles[i];
        list.push_back({"card_back_" + std::to_string(i + 1), kCardW, kCardH, 2, [st](cairo_t* cr) {
                            Back(cr, st.rim, [&](double x, double y, double w, double h) {
                                st.art(cr, x, y, w, h);
                            });
                        }});
    }
}

const char* RankText(int rank) {
    static const char* kTexts[] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
    return kTexts[rank - 1];
}

void Rank(cairo_t* cr, int rank, bool red) {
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
            double a = i * kPi / 8;
            cairo_move_to(cr, 65, 90);
            cairo_line_to(cr, 65 + 120 * std::cos(a - 0.09), 90 + 120 * std::sin(a - 0.09));
            cairo_line_to(cr, 65 + 120 * std::cos(a + 0.09), 90 + 120 * std::sin(a + 0.09));
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0xfff4c0, 0.25));
        cairo_fill(cr);
        Starfield(cr, 130, 180, 30, 21, 1.2, 0.8);
    });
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
    AddBacks(list);
    for (int colour = 0; colour < 2; ++colour) {
        for (int rank = 1; rank <= 13; ++rank) {
            bool red = colour == 0;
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
    list.push_back(
        {"hint_green", kCardW, kCardH, 2, [](cairo_t* cr) { HintOutline(cr, Hex(0x3dff7a)); }});
    list.push_back(
        {"hint_yellow", kCardW, kCardH, 2, [](cairo_t* cr) { HintOutline(cr, Hex(0xffd83d)); }});
}

}  // namespace nebrix::content
