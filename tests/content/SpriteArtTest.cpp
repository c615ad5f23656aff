/*
 * Compares the sprite library with a hand-kept list of names and sizes, then samples single pixels
 * to check what the pictures must show or leave clear. The list comes from ExpectedSprites, and
 * the finished pictures from Sprite, which draws a name on first use and keeps it for later tests.
 * That cache has no lock, so worker threads call DrawSprite directly and Sprite is used on the
 * main thread alone. Alpha reads one pixel at a fractional position, so the same test points work
 * whether a sprite is drawn at one or two pixels per unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/SpriteArt.h"

namespace nebrix::content {
namespace {

// The bag offers every back and the table draws one backdrop per level from the numbered ones.
constexpr int kBacks = 12;
constexpr int kTableBackgrounds = 5;
// Counts the 300 x 300 map_planet_ names. The planet_ names, ten of them at 240 x 240, are a
// separate series with its own loop bound.
constexpr int kMapPlanets = 11;
// Older names that draw another sprite's picture.
const char* const kAliases[] = {"background_game", "icon_lucky", "icon_see", "icon_double"};

// Sizes are in layout units, as SpriteSize reports them; the drawn image may have twice as many
// pixels each way.
struct Expected {
    std::string name;
    int width, height;
};

// Holds the aliases as well as the real names, because both must be known and have a size. A new
// sprite has to be entered here too, or the count in the uniqueness test no longer matches
// SpriteNames.
std::vector<Expected> ExpectedSprites() {
    std::vector<Expected> list = {{"card_front", 130, 180},
                                  {"solving_gold", 130, 180},
                                  {"gold_back_card", 130, 180},
                                  {"hint_green", 130, 180},
                                  {"hint_yellow", 130, 180},
                                  {"bom_marker", 70, 70},
                                  {"rocket", 60, 120},
                                  {"explosion", 200, 200},
                                  {"nebrix_hole", 500, 500},
                                  {"wild_fx", 130, 180},
                                  {"banner", 900, 160},
                                  {"background_home", 1920, 1080},
                                  {"background_game", 1920, 1080},
                                  {"background_map", 1920, 1080},
                                  {"map_glow", 200, 200},
                                  {"map_lock", 100, 100},
                                  {"map_dot", 24, 24},
                                  {"map_orbit", 200, 200},
                                  {"map_moon", 32, 32},
                                  {"map_marker", 120, 140},
                                  {"card_front_seen", 130, 180},
                                  {"focus_ring", 150, 200},
                                  {"toggle_on", 160, 160},
                                  {"toggle_off", 160, 160},
                                  {"badge", 48, 48},
                                  {"hint_tag", 120, 44},
                                  {"tutorial_arrow", 100, 120},
                                  {"bag_lock_cover", 130, 180},
                                  {"bag_selected", 130, 180},
                                  {"bag_picked", 130, 180},
                                  {"panel", 800, 600},
                                  {"panel_small", 600, 360},
                                  {"button_round", 100, 100},
                                  {"progress_bg", 900, 40},
                                  {"progress_fill", 900, 40},
                                  {"band_stars", 600, 120},
                                  {"column_shade", 64, 256},
                                  {"logo", 900, 400},
                                  {"confetti", 20, 12},
                                  {"star_small", 40, 40},
                                  {"icon_1", 64, 64},
                                  {"icon_2", 256, 256}};
    // Numbering starts at 1, so the last name is card_back_12; card_back_0 and card_back_13 must
    // stay unknown.
    for (int i = 1; i <= kBacks; ++i) list.push_back({"card_back_" + std::to_string(i), 130, 180});
    for (int i = 1; i <= kTableBackgrounds; ++i)
        list.push_back({"background_game_" + std::to_string(i), 1920, 1080});
    // One pair per rank, 1 to 13, which makes 26 entries.
    for (int i = 1; i <= 13; ++i) {
        list.push_back({"rank_red_" + std::to_string(i), 40, 46});
        list.push_back({"rank_black_" + std::to_string(i), 40, 46});
    }
    for (const char* s : {"spade", "club", "diamond", "heart"}) {
        list.push_back({std::string("suit_") + s, 40, 40});
        list.push_back({std::string("suit_") + s + "_big", 80, 80});
    }
    for (const char* o :
         {"solving_lock",     "solving_bom",        "solving_up",       "solving_down",
          "solving_up_death", "solving_down_death", "solving_twin_one", "solving_twin_two",
          "solving_link",     "func_nebrix",        "func_rocket",      "func_unlock",
          "func_add_three",   "func_clear_red",     "func_clear_black", "func_stop",
          "func_remove_bomb", "func_wild",          "func_see",         "func_death"})
        list.push_back({o, 130, 180});
    for (const char* b :
         {"button_green", "button_blue", "button_red", "button_orange", "button_grey"})
        list.push_back({b, 300, 100});
    for (const char* i :
         {"icon_gold",      "icon_crystal",     "icon_star",       "icon_star_empty",
          "icon_undo",      "icon_home",        "icon_replay",     "icon_settings",
          "icon_hint",      "icon_spin_ticket", "item_see",        "item_double",
          "item_lucky",     "item_clear_bomb",  "item_clear_lock", "item_clear_up_down",
          "card_rocket",    "card_wild",        "card_nebrix",     "icon_shop",
          "icon_play",      "icon_lucky",       "icon_see",        "icon_double",
          "avatar_default", "icon_rank",        "rank_medal_1",    "rank_medal_2",
          "rank_medal_3",   "icon_spin",        "icon_quest",      "icon_daily",
          "icon_timed",     "icon_bag"})
        list.push_back({i, 100, 100});
    for (const char* r : {"rank_row", "rank_row_gold", "rank_row_silver", "rank_row_bronze"})
        list.push_back({r, 1000, 64});
    for (int i = 1; i <= 10; ++i) list.push_back({"planet_" + std::to_string(i), 240, 240});
    for (int i = 1; i <= kMapPlanets; ++i)
        list.push_back({"map_planet_" + std::to_string(i), 300, 300});
    // The lucky wheel and the daily-bonus cells.
    list.insert(list.end(), {{"spin_wheel", 720, 720},
                             {"spin_pointer", 100, 120},
                             {"spin_hub", 200, 200},
                             {"daily_cell", 170, 150},
                             {"daily_cell_big", 170, 150},
                             {"daily_active", 170, 150},
                             {"daily_received", 170, 150}});
    return list;
}

// Drawing is the slow part, so every sprite is drawn once for the whole suite.
const Image& Sprite(const std::string& name) {
    // References handed out earlier stay valid while the cache grows, because a std::map never
    // moves its elements. Comparisons that hold two Sprite results in one expression rely on this.
    static std::map<std::string, Image> cache;
    auto it = cache.find(name);
    // An unknown name is cached as well, as the empty image DrawSprite returns for it.
    if (it == cache.end()) it = cache.emplace(name, DrawSprite(name)).first;
    return it->second;
}

// Takes fractions from 0 to 1 and returns the alpha, 0 to 255, from the top byte of the pixel. The
// image must not be empty, since the index is not checked.
uint32_t Alpha(const Image& image, double fx, double fy) {
    // Scaling by size minus one keeps 1.0 on the last column or row instead of one past it. The
    // cast rounds down: on a 130 x 180 card, 0.5 and 0.5 give x = 64 and y = 89.
    int x = static_cast<int>(fx * (image.width - 1)), y = static_cast<int>(fy * (image.height - 1));
    return image.pixels[static_cast<std::size_t>(y) * image.width + x] >> 24;
}

TEST(SpriteArt, EveryNamedSpriteIsDrawnAtItsSize) {
    for (const Expected& e : ExpectedSprites()) {
        SCOPED_TRACE(e.name);
        // An ASSERT ends the whole test at the first unknown name, while the EXPECT lines let the
        // loop go on and report further sprites.
        ASSERT_TRUE(HasSprite(e.name));
        SpriteInfo info = SpriteSize(e.name);
        EXPECT_EQ(info.width, e.width);
        EXPECT_EQ(info.height, e.height);
        const Image& image = Sprite(e.name);
        ASSERT_GT(image.width, 0);
        // One or two pixels per unit, the same in both directions.
        int scale = image.width / e.width;
        // Integer division hides a remainder, so the two exact comparisons below are needed: a
        // width of 300 for a 130 unit card gives scale 2 here, but then fails against 260.
        EXPECT_TRUE(scale == 1 || scale == 2);
        EXPECT_EQ(image.width, e.width * scale);
        EXPECT_EQ(image.height, e.height * scale);
        // Alpha computes its index from width and height, so this equality is what keeps its reads
        // inside the pixel vector.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
        auto opaque = std::count_if(image.pixels.begin(), image.pixels.end(),
                                    [](uint32_t p) { return (p >> 24) > 0; });
        // More than one pixel in fifty must have some alpha, however faint. A 130 x 180 card drawn
        // at scale 1 has 23400 pixels and needs at least 469 of them.
        EXPECT_GT(opaque, static_cast<long>(image.pixels.size() / 50)) << "sprite is nearly empty";
        // Premultiplied: no colour channel may exceed its alpha.
        for (std::size_t i = 0; i < image.pixels.size(); i += 97) {
            // A sample is enough here. A step of 97 divides none of the sprite widths, so the
            // samples wander across the columns instead of running down a single one.
            uint32_t p = image.pixels[i], a = p >> 24;
            EXPECT_LE((p >> 16) & 0xff, a);
            EXPECT_LE(p & 0xff, a);
        }
    }
}

// Panels too: a popup must hide what lies behind it, not let the table show through.
TEST(SpriteArt, CardsAndPanelsHaveRoundedTransparentCornersAndOpaqueBodies) {
    for (const char* name :
         {"card_front", "card_front_seen", "card_back_1", "card_back_8", "card_back_12",
          "solving_gold", "gold_back_card", "func_rocket", "panel", "panel_small"}) {
        SCOPED_TRACE(name);
        const Image& image = Sprite(name);
        // A square corner would put colour in the very first and last pixel of the top row.
        EXPECT_EQ(Alpha(image, 0.0, 0.0), 0u);
        EXPECT_EQ(Alpha(image, 1.0, 0.0), 0u);
        EXPECT_EQ(Alpha(image, 0.5, 0.5), 255u);
        // A second body point, well away from the centre: x = 25, y = 143 on a 130 x 180 card. It
        // must be fully opaque, since 254 would already let something through.
        EXPECT_EQ(Alpha(image, 0.2, 0.8), 255u);
    }
}

TEST(SpriteArt, MarkingOverlaysLeaveTheFaceVisible) {
    // These lie on top of a face whose rank and suit must still read.
    for (const char* name : {"solving_up", "solving_down", "solving_up_death", "solving_down_death",
                             "solving_twin_one", "solving_twin_two", "solving_bom", "hint_green",
                             "hint_yellow", "wild_fx", "focus_ring"}) {
        SCOPED_TRACE(name);
        const Image& image = Sprite(name);
        // Below 128 means that less than half of the face is covered at this point, so a light
        // tint passes and a solid mark does not. On a 130 x 180 overlay the point is x = 15, y =
        // 21, near the top left corner.
        EXPECT_LT(Alpha(image, 0.12, 0.12), 128u);
        // Just below the middle of the face: x = 64, y = 107 at the same size.
        EXPECT_LT(Alpha(image, 0.5, 0.6), 128u);
    }
}

TEST(SpriteArt, GlyphsStandOnATransparentBackground) {
    for (const char* name :
         {"rank_red_1", "rank_black_10", "suit_heart", "suit_club_big", "icon_star", "planet_1"}) {
        SCOPED_TRACE(name);
        const Image& image = Sprite(name);
        // Opposite corners are enough to catch a filled background rectangle.
        EXPECT_EQ(Alpha(image, 0.0, 0.0), 0u);
        EXPECT_EQ(Alpha(image, 1.0, 1.0), 0u);
    }
}

TEST(SpriteArt, CardBacksTableBackgroundsAndMapPlanetsAreDistinct) {
    // Only the first entry spells out std::pair, which fixes the element type; the braces after it
    // convert to the same type. Each unordered pair is compared once, 66 + 10 + 55 comparisons in
    // all, but the cache keeps this to 28 drawings.
    for (auto [prefix, count] : {std::pair{"card_back_", kBacks},
                                 {"background_game_", kTableBackgrounds},
                                 {"map_planet_", kMapPlanets}})
        for (int a = 1; a <= count; ++a)
            for (int b = a + 1; b <= count; ++b)
                EXPECT_NE(Sprite(prefix + std::to_string(a)).pixels,
                          Sprite(prefix + std::to_string(b)).pixels)
                    << prefix << a << " and " << b;
    EXPECT_NE(Sprite("toggle_on").pixels, Sprite("toggle_off").pixels);
    EXPECT_NE(Sprite("card_front_seen").pixels, Sprite("card_front").pixels);
}

TEST(SpriteArt, NamesAreUniqueAliasesDrawTheirTargetAndUnknownNamesGiveNothing) {
    auto names = SpriteNames();
    // SpriteNames leaves the aliases out, so they are added back before comparing. The list has
    // 184 entries, which means 180 names. A sprite added on one side only shows up here.
    EXPECT_EQ(names.size() + std::size(kAliases), ExpectedSprites().size());
    // Both adjacent_find and binary_search below need the sorted order: the first sees only
    // neighbouring duplicates, the second would miss names in an unsorted list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* alias : kAliases) {
        SCOPED_TRACE(alias);
        EXPECT_FALSE(std::binary_search(names.begin(), names.end(), alias))
            << "an alias would be drawn twice at start-up";
    }
    EXPECT_EQ(Sprite("background_game").pixels, Sprite("background_game_1").pixels);
    EXPECT_EQ(Sprite("icon_see").pixels, Sprite("item_see").pixels);
    // These names lie just outside the numbered ranges. The numbers are written out, so raising
    // kBacks or kTableBackgrounds means moving them too.
    EXPECT_FALSE(HasSprite("card_back_13"));
    EXPECT_FALSE(HasSprite("card_back_0"));
    EXPECT_FALSE(HasSprite("background_game_6"));
    EXPECT_FALSE(HasSprite("rank_red_0"));
    // An unknown name is answered with an empty image and a zero size, not with an exception.
    EXPECT_TRUE(DrawSprite("no_such_sprite").pixels.empty());
    EXPECT_EQ(SpriteSize("no_such_sprite").width, 0);
}

TEST(SpriteArt, DrawingOnSeveralThreadsAtOnceGivesTheSamePictures) {
    // Start-up draws the library in parallel; text, stars and soft layers are the shared-looking
    // parts, so the sample holds each of them.
    const std::vector<std::string> sample = {
        "rank_red_10", "func_clear_black", "card_back_2",      "panel_small", "logo", "icon_shop",
        "badge",       "planet_3",         "solving_up_death", "banner"};
    // Sized before the threads start, so the references they capture stay valid. Each thread
    // appends only to its own inner vector and needs no lock.
    std::vector<std::vector<Image>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& out : drawn)
        threads.emplace_back([&sample, &out] {
            // DrawSprite is called directly because Sprite would change its shared map from four
            // threads at once. Appending in sample order makes out[i] the picture of sample[i].
            for (const auto& n : sample) out.push_back(DrawSprite(n));
        });
    // All joins come before the first read of drawn, and also before Sprite is used below.
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < sample.size(); ++i) {
        SCOPED_TRACE(sample[i]);
        // The reference picture was drawn on the main thread, perhaps by an earlier test, so the
        // parallel results are compared with one drawn outside the workers.
        for (const auto& out : drawn) EXPECT_EQ(out[i].pixels, Sprite(sample[i]).pixels);
    }
}

}  // namespace
}  // namespace nebrix::content
