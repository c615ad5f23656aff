/*
 * Runs the level checker over the shipped layouts and over small hand-made ones that each break a
 * rule. The hand-made cases start from Sound, a layout that passes, and change only what one rule
 * needs, so the fault text shows which rule fired. Resources keeps its root and overrides in
 * static state, so the fixture sets the root and clears the overrides before each test.
 */
#include "devtool/LevelCheck.h"

#include "board/LevelLayout.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nebrix {
namespace {

using Kind = Types::SolvingType;

// GoogleTest builds a new fixture for each test, so a test may leave the root pointing elsewhere,
// as the last one does; the next constructor sets it back.
class LevelCheck : public ::testing::Test {
protected:
    LevelCheck() {
        platform::Resources::SetRoot(NEBRIX_SOURCE_ASSETS);
        platform::Resources::ClearOverrides();
    }
    ~LevelCheck() override { platform::Resources::ClearOverrides(); }
};

// The check that runs in CI over what ships.
TEST_F(LevelCheck, EveryShippedLayoutIsSound) {
    LevelCheckReport r = CheckLevels();
    // The fault is dereferenced only when the expectation fails, which is just when it holds a
    // text.
    EXPECT_FALSE(r.fault) << *r.fault;
    // Guards against a run that finds no fault because it looked at too few levels.
    EXPECT_EQ(r.checked, kLastAuthoredLevel);
}

// Each special kind is met first exactly at the level that introduces it.
TEST_F(LevelCheck, ShippedLevelsIntroduceEachKindAtItsLevel) {
    std::map<Kind, int> first;
    for (int level = 1; level <= kLastAuthoredLevel; ++level) {
        std::string name = "Level/Level" + std::to_string(level);
        auto parsed = ParseLevelLayout(*platform::Resources::LoadText(name), name);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        // Since emplace leaves an existing entry alone and levels run upwards, each kind keeps the
        // lowest level it appears in.
        for (const auto& c : parsed.value().cards) first.emplace(c.solvingType, level);
    }
    const std::vector<std::vector<Kind>> groups = {{Kind::Gold},
                                                   {Kind::Lock},
                                                   {Kind::Bom},
                                                   {Kind::Up, Kind::Down},
                                                   {Kind::TwinOne, Kind::TwinTwo},
                                                   {Kind::UpDeath, Kind::DownDeath}};
    for (const auto& group : groups) {
        // Starts one past the last authored level, so a group that no layout uses ends with a
        // number no shipped level has.
        int met = kLastAuthoredLevel + 1;
        // The count comes first because first[k] would insert a 0 for a missing kind and drag the
        // minimum down to 0. For a pair such as Up and Down, the earlier of the two counts.
        for (Kind k : group)
            if (first.count(k)) met = std::min(met, first[k]);
        EXPECT_EQ(met, FirstLevelOfKind(group[0])) << "kind " << int(group[0]);
    }
    ASSERT_TRUE(first.count(Kind::Link));
    // Link may first appear later than its level allows, so only the lower bound is checked.
    EXPECT_GE(first[Kind::Link], FirstLevelOfKind(Kind::Link));
}

// Three cards: 0 and 1 side by side at the back, 2 in front lying on both.
LevelLayoutData Sound() {
    // The front card has the highest index and lists in bot the cards it lies on. Covered cards
    // are dealt face down (isFlip false) and the free one face up, as the checker demands.
    LevelLayoutData d;
    d.isRandomCard = true;
    d.cards = {{-67.5f, 90, Kind::Normal, 5, 1, false, {}},
               {67.5f, 90, Kind::Normal, 6, 2, false, {}},
               {0, 0, Kind::Normal, 7, 3, true, {0, 1}}};
    return d;
}

// One change to Sound, the level it is checked at, and a piece of text the fault must contain. The
// level matters because some rules depend on it.
struct BadCase {
    const char* what;
    int level;
    std::function<void(LevelLayoutData&)> spoil;
    const char* mustMention;
};

// A change can break several rules at once, so the order of the checks is tested as well. Moving
// card 2 to x = 700 also takes it off cards 0 and 1, yet the fault must speak of the board.
TEST_F(LevelCheck, RefusesEachBrokenRuleWithTheFirstFault) {
    // If the base layout had a fault of its own, the cases below would prove nothing.
    ASSERT_FALSE(CheckLevelLayout(Sound(), 50));
    auto addTwins = [](LevelLayoutData& d) {
        d.cards.push_back({-400, 0, Kind::TwinOne, 1, 1, true, {}});
        d.cards.push_back({400, 0, Kind::TwinTwo, 1, 1, true, {}});
    };
    // Gives the link cases a Nebrix card in the stack, so that they get past the "no Nebrix" rule
    // and reach the one they are meant for.
    auto nebrixStack = [](LevelLayoutData& d) {
        d.hasStack = true;
        d.stack = {{3, 1, Types::FuncType::Nebrix}, {4, 1, Types::FuncType::Normal}};
    };
    const BadCase cases[] = {
        {"off the board", 50, [](auto& d) { d.cards[2].x = 700; }, "off the board"},
        {"covers a later card", 50,
         [](auto& d) {
             // Card 0 now lies on card 2, which has the higher index. Card 2 gives up card 0 in
             // return, so that the two do not cover each other.
             d.cards[0].bot = {2};
             d.cards[2].bot = {1};
         },
         "drawn above"},
        {"covers a card it does not touch", 50, [](auto& d) { d.cards[2].x = 300; },
         "does not overlap"},
        {"overlap with no cover", 50, [](auto& d) { d.cards[2].bot = {0}; },
         "neither lies on the other"},
        {"covered card dealt face up", 50, [](auto& d) { d.cards[0].isFlip = true; },
         "dealt face up but card 2 lies on it"},
        {"free card dealt face down", 50, [](auto& d) { d.cards[2].isFlip = false; },
         "free at the start but dealt face down"},
        {"a twin without partner", 50,
         [](auto& d) {
             d.cards.push_back({-400, 0, Kind::TwinOne, 1, 1, true, {}});
         },
         "pairs: 1 TwinOne and 0 TwinTwo"},
        {"twins that never meet", 50,
         [](auto& d) {
             // The TwinOne lies on its only partner, so the two can never be free at the same
             // time.
             d.cards[0].solvingType = Kind::TwinTwo;
             d.cards[2].solvingType = Kind::TwinOne;
         },
         "can never become free"},
        {"a lock before level 4", 3, [](auto& d) { d.cards[2].solvingType = Kind::Lock; },
         "from level 4"},
        {"a link before level 40", 39,
         [&](auto& d) {
             d.cards[0].solvingType = Kind::Link;
             nebrixStack(d);
         },
         "from level 40"},
        {"a link and no black hole", 60, [](auto& d) { d.cards[0].solvingType = Kind::Link; },
         "no Nebrix"},
        {"three links", 60,
         [&](auto& d) {
             // Card 2 then also lies on link cards, which the next case refuses, so the count has
             // to be reported first.
             for (auto& c : d.cards) c.solvingType = Kind::Link;
             nebrixStack(d);
         },
         "at most 2"},
        {"a link on a link", 60,
         [&](auto& d) {
             d.cards[0].solvingType = Kind::Link;
             d.cards[2].solvingType = Kind::Link;
             nebrixStack(d);
         },
         "link card 2 lies on link card 0"},
        {"authored ranks without suit", 50,
         [](auto& d) {
             d.isRandomCard = false;
             d.cards[1].suit = 0;
         },
         "no suit"},
        {"an empty authored stack", 50, [](auto& d) { d.hasStack = true; }, "no card"},
        {"a dealt tutorial", 1,
         [](auto& d) {
             d.hasStack = true;
             d.stack = {{8, 1, Types::FuncType::Normal}};
         },
         "as authored"},
        {"a tutorial without a first move", 1,
         [](auto& d) {
             d.isRandomCard = false;
             d.hasStack = true;
             // The last stack entry is the one played first: 11 does not fit the 7 on card 2, the
             // only free card, whereas the 8 in the good tutorial below does.
             d.stack = {{2, 1, Types::FuncType::Normal}, {11, 1, Types::FuncType::Normal}};
         },
         "rank 11"},
        {"a tutorial without stack", 1, [](auto& d) { d.isRandomCard = false; }, "authored stack"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the changes from adding up.
        LevelLayoutData d = Sound();
        c.spoil(d);
        auto fault = CheckLevelLayout(d, c.level);
        ASSERT_TRUE(fault) << c.what;
        EXPECT_NE(fault->find(c.mustMention), std::string::npos) << c.what << ": " << *fault;
    }
    // Twins that can meet are fine, and so is a tutorial whose first stack card fits.
    LevelLayoutData twins = Sound();
    addTwins(twins);
    EXPECT_FALSE(CheckLevelLayout(twins, 16));
    LevelLayoutData tutorial = Sound();
    tutorial.isRandomCard = false;
    tutorial.hasStack = true;
    tutorial.stack = {{2, 1, Types::FuncType::Normal}, {8, 1, Types::FuncType::Normal}};
    EXPECT_FALSE(CheckLevelLayout(tutorial, 1));
}

// Which twins pair up matters: a greedy pairing would leave the lower TwinOne alone.
TEST_F(LevelCheck, TriesEveryPairingOfTwins) {
    LevelLayoutData d;
    d.isRandomCard = true;
    // Card 3 covers card 0. Pairing 1 with 2 would leave 0 stuck under its only remaining partner;
    // pairing 1 with 3 frees 0, which then goes with 2.
    d.cards = {{300, 90, Kind::TwinOne, 1, 1, false, {}},
               {-300, 0, Kind::TwinOne, 1, 1, true, {}},
               {-100, 0, Kind::TwinTwo, 1, 1, true, {}},
               {300, 0, Kind::TwinTwo, 1, 1, true, {0}}};
    EXPECT_FALSE(CheckLevelLayout(d, 16));
}

TEST_F(LevelCheck, NamesTheLevelOfAMissingOrMalformedLayout) {
    // Well-formed JSON with no cards. Level 1 still comes from the real assets, so one level is
    // counted before the fault stops the run.
    platform::Resources::Override("Level/Level2", R"({"isRandomCard": true, "cards": []})");
    LevelCheckReport r = CheckLevels(1, 3);
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.checked, 1);
    EXPECT_NE(r.fault->find("Level/Level2"), std::string::npos) << *r.fault;
    // Level 5 has no override, so its lookup falls through to a root that holds nothing.
    platform::Resources::SetRoot("/nonexistent");
    r = CheckLevels(5, 5);
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(*r.fault, "Level/Level5: the layout does not exist");
}

}  // namespace
}  // namespace nebrix
