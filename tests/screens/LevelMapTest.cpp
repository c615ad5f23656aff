/*
 * Checks the level map on the Home screen at three depths. Bare planets are built by hand and
 * asked to judge a level, the band parser is fed good and broken JSON, and the whole Home scene is
 * loaded for a player on a chosen level. The scene tests depend on the player's level being set
 * before Home loads, and they look for the map or the star effect once the first frames have run.
 * A planet's range includes its lower level and excludes its upper one, and the cases sit on those
 * two edges.
 */
#include "screens/LevelMap.h"
#include "screens/Planet.h"
#include "screens/PlanetBands.h"
#include "screens/PlanetSelect.h"
#include "screens/StarFxHome.h"

#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"
#include "platform/SceneManager.h"

#include <string>

namespace nebrix::testing {
namespace {

class LevelMapWorld : public TestWorld {
protected:
    // Home for a player on `level`, after its first frames.
    LevelMap* OpenHome(int level) {
        // The scenes must be registered and the services built first, since the level is written
        // into PlayerData and Home is loaded by name. The level goes in before the load so the map
        // comes up for that player.
        RegisterAllScenes();
        BuildPersistentServices();
        PlayerData::Instance()->player.level = level;
        platform::LoadScene("Home");
        Advance(0.1);
        return platform::FindObjectOfType<LevelMap>();
    }
};

// With a band of 21 to 41, level 20 is locked, 21 and 40 are current, and 41 is past the band:
// open, but no longer current and without a marker.
TEST_F(LevelMapWorld, PlanetLocksBelowItsBandAndTheMarkerShowsInsideIt) {
    platform::Engine::BuildScope scope;
    platform::GameObject* go = platform::CreateObject("Planet");
    go->AddComponent<platform::Button>();
    auto* planet = go->AddComponent<Planet>();
    planet->minStarRequire = 21;
    planet->maxStarRequire = 41;
    planet->activeFx = platform::CreateObject("Glow", go);
    planet->lockObj = platform::CreateObject("Lock", go);
    auto* select = go->AddComponent<PlanetSelect>();
    select->minLevel = 21;
    select->maxLevel = 41;
    select->plant = platform::CreateObject("Marker", go);
    struct Case {
        int level;
        bool locked, current, marker;
    } cases[] = {{20, true, false, false},
                 {21, false, true, true},
                 {40, false, true, true},
                 {41, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        planet->Check(c.level);
        select->Check(c.level);
        EXPECT_EQ(planet->lockObj->activeSelf(), c.locked);
        EXPECT_EQ(planet->button->interactable, !c.locked);
        // The glow object stays active in all four cases, the locked one included, so it cannot be
        // used to tell a planet's state.
        EXPECT_TRUE(planet->activeFx->activeSelf());
        EXPECT_EQ(planet->IsCurrent(), c.current);
        EXPECT_EQ(select->plant->activeSelf(), c.marker);
    }
}

TEST(PlanetBandsParse, KeepsBandsUpToTheFirstFaultAndAlwaysEndsOpen) {
    // The next level a band has when the text gives none, which stands for a band without an upper
    // end.
    constexpr int32_t kOpen = PlanetBand{}.next;
    struct Case {
        const char* text;
        std::vector<PlanetBand> bands;
        bool clean;
    } cases[] = {
        {R"({"bands":[{"first":1,"next":11},{"first":11}]})", {{1, 11}, {11, kOpen}}, true},
        // A closed last band still takes every level after it.
        {R"({"bands":[{"first":1,"next":11}]})", {{1, kOpen}}, true},
        {R"({"bands":[{"first":1,"next":11},{"first":12,"next":20}]})", {{1, kOpen}}, false},
        {R"({"bands":[{"first":1},{"first":11}]})", {{1, kOpen}}, false},
        {R"({"bands":[{"first":1,"next":1}]})", {{1, kOpen}}, false},
        {R"({"bands":[{"first":1,"next":99999999999}]})", {{1, kOpen}}, false},
        {R"({"bands":"many"})", {{1, kOpen}}, false},
        {"not json", {{1, kOpen}}, false},
    };
    // In the third case the second band starts at 12 where the first ended at 11. That gap drops
    // the second band, and the kept one is opened to cover every later level, with a problem
    // reported. Text with no usable band at all still yields one open band from level 1, so a
    // caller can rely on having a band.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlanetBands b = ParsePlanetBands(c.text);
        EXPECT_EQ(b.bands, c.bands);
        EXPECT_EQ(b.problems.empty(), c.clean);
    }
    // The upper end is exclusive: level 10 falls in the first band, 11 in the second, and 5000
    // still in the second because it is open.
    PlanetBands ten = ParsePlanetBands(R"({"bands":[{"first":1,"next":11},{"first":11}]})");
    EXPECT_EQ(ten.IndexOf(10), 0u);
    EXPECT_EQ(ten.IndexOf(11), 1u);
    EXPECT_EQ(ten.IndexOf(5000), 1u);
}

TEST_F(LevelMapWorld, HomeOpensOnTheCurrentPlanetAndScrollsWithinTheRow) {
    LevelMap* map = OpenHome(57);
    ASSERT_TRUE(map && map->row);
    ASSERT_EQ(map->planets.size(), 11u);  // ten bands of ten and the open one
    // Bands of ten starting at 1 put level 57 in the band 51 to 60, which is index 5.
    EXPECT_EQ(map->CurrentIndex(), 5);
    EXPECT_TRUE(map->planets[5]->IsCurrent());
    EXPECT_TRUE(map->planets[6]->IsLocked());
    EXPECT_FALSE(map->planets[4]->IsLocked());
    // The current planet stands in the middle of the screen.
    EXPECT_NEAR(map->planets[5]->gameObject()->position().x, 0, 1);
    // A huge step in either direction is cut to the ends of the row. The far end is read back, not
    // written as a number, so the test holds for any row width.
    map->ScrollBy(-100000);
    EXPECT_EQ(map->row->scroll, 0);
    map->ScrollBy(100000);
    const float end = map->row->scroll;
    EXPECT_GT(end, 0);
    // At the far end a further step right must change nothing.
    map->ScrollRight();
    EXPECT_EQ(map->row->scroll, end);
}

TEST_F(LevelMapWorld, ANewPlayerSeesTheFirstPlanetCurrentAndTheRestLocked) {
    LevelMap* map = OpenHome(1);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->CurrentIndex(), 0);
    EXPECT_EQ(map->row->scroll, 0);  // the row cannot scroll before its start
    for (size_t i = 1; i < map->planets.size(); ++i) EXPECT_TRUE(map->planets[i]->IsLocked()) << i;
}

}  // namespace
}  // namespace nebrix::testing

namespace nebrix::testing {
namespace {

TEST_F(LevelMapWorld, HomeStarsTwinkleOneAtATimeNeverTheSameTwiceInARow) {
    OpenHome(1);
    auto* fx = platform::FindObjectOfType<StarFxHome>();
    ASSERT_TRUE(fx);
    std::vector<int> lit;
    // Stops after 40 changes of star, or after 3000 frames so that a stuck effect fails the test
    // instead of hanging it. The waiting time is checked on each frame and must stay between 0.1
    // and 1.5.
    for (int i = 0; i < 3000 && lit.size() < 40; ++i) {
        int before = fx->currentStarActive;
        Frame();
        if (fx->currentStarActive != before) lit.push_back(fx->currentStarActive);
        EXPECT_GE(fx->randomTime, 0.1f);
        EXPECT_LE(fx->randomTime, 1.5f);
    }
    ASSERT_GE(lit.size(), 20u);
    for (size_t i = 1; i < lit.size(); ++i) EXPECT_NE(lit[i], lit[i - 1]) << i;
}

}  // namespace
}  // namespace nebrix::testing
