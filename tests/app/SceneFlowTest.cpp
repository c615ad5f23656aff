/*
 * Runs the game's own scenes from startup through the splash to Home, on to the table and back.
 * The fixture registers the scenes and enters the startup scene; the tests then run frames until a
 * named scene is active and look at what it shows, logs and plays. Going round several times also
 * shows that the player data, sound and game managers are not made twice. A separate small test
 * checks how load progress becomes the splash bar's fill.
 */
#include "scenes/Scenes.h"
#include "support/TestWorld.h"

#include "foundation/SoundManager.h"
#include "platform/Button.h"
#include "platform/EventLog.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "board/GameUIController.h"
#include "player/GameManager.h"
#include "player/PlayerData.h"
#include "screens/Popup.h"
#include "player/PlayerDataComponent.h"
#include "screens/HomeUIController.h"
#include "screens/SplashController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nebrix {
namespace {

class SceneFlowTest : public testing::TestWorld {
protected:
    SceneFlowTest() {
        RegisterAllScenes();
        engine().scenes().SwitchNow(kStartupScene);
    }
    // The prepare steps are kept outside the fixture and may refer to a test's local variables, so
    // they must be cleared before another test loads Home.
    ~SceneFlowTest() override { SetHomePrepareSteps({}); }

    const std::string& Scene() { return engine().scenes().ActiveSceneName(); }
    // Runs frames until the scene is `name`; false after 10 s of game time.
    bool FramesUntil(const std::string& name) {
        // The scene is checked before each frame, so nothing runs if it is already the right one.
        for (int i = 0; i < 600 && Scene() != name; ++i) Frame();
        return Scene() == name;
    }
    // The fills the splash logged, in order.
    static std::vector<std::string> ProgressLines() {
        std::vector<std::string> out;
        // Drain empties the whole log, so entries of other kinds are lost and a second call sees
        // just what came later. The rfind from position 0 tests how the text starts, with "prcess"
        // spelled as the splash logs it.
        for (const auto& e : platform::EventLog::Drain())
            if (e["type"] == "log" && e["text"].get<std::string>().rfind("prcess", 0) == 0)
                out.push_back(e["text"]);
        return out;
    }
};

TEST(SplashFill, FollowsTheLoadProgressUpToFull) {
    // The fill is the progress divided by 0.9 and held between 0 and 1: 0.45 gives 0.5, 0.9 is
    // already full, 1 would give 1.11 and is cut to 1, and -0.1 becomes 0.
    struct Case {
        float progress, fill;
    } cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.1f, 0}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(SplashController::FillFor(c.progress), c.fill) << c.progress;
}

TEST_F(SceneFlowTest, StartupForwardsToSplashWhichFillsTheBarUntilHome) {
    EXPECT_EQ(Scene(), kStartupScene);
    Frame();
    EXPECT_EQ(Scene(), "Splash");
    auto* splash = platform::FindObjectOfType<SplashController>();
    ASSERT_TRUE(splash && splash->processImg);
    // Taken while the splash is alive, so the bar can be read over the next frames without finding
    // it again.
    platform::Ref<platform::Image> bar = splash->processImg.get();
    Frame();  // the splash starts: the load is requested, the bar shows nothing yet
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    Frame();
    EXPECT_GT(bar->fillAmount, 0);
    ASSERT_TRUE(FramesUntil("Home"));
    // The load moves in quarters here, and Home opens without a line for the full bar.
    EXPECT_EQ(ProgressLines(),
              (std::vector<std::string>{"prcess0", "prcess0.25", "prcess0.5", "prcess0.75"}));
}

TEST_F(SceneFlowTest, PrepareStepsFromTheWindowRunFirstAndSlowTheBar) {
    std::vector<std::string> order;
    // Set before the first frame, while the startup scene is still active, so the steps are in
    // place when the splash asks for Home.
    SetHomePrepareSteps([&order] {
        return std::vector<platform::SceneManager::Step>{[&order] { order.push_back("textures"); },
                                                         [&order] { order.push_back("fonts"); }};
    });
    ASSERT_TRUE(FramesUntil("Home"));
    EXPECT_EQ(order, (std::vector<std::string>{"textures", "fonts"}));
    // One line more for each added step: the usual four plus two.
    EXPECT_EQ(ProgressLines().size(), 6u);
}

TEST_F(SceneFlowTest, HomeShowsThePlayerAndPlaysHomeMusic) {
    // Stops at the splash because the player data exists by then and Home has not yet built the
    // labels that show it.
    ASSERT_TRUE(FramesUntil("Splash"));
    PlayerData::Instance()->player.level = 7;
    PlayerData::Instance()->player.gold = 1234;
    // Drops earlier sounds, so the last entry below comes from the way into Home.
    audio().entries.clear();
    ASSERT_TRUE(FramesUntil("Home"));
    Frame();  // Home's start phase
    auto* home = HomeUIController::Instance();
    ASSERT_TRUE(home->levelTxt);
    EXPECT_EQ(home->levelTxt->text, "Level 7");
    auto counters = engine().FindObjectsOfType<PlayerDataComponent>();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->dataType, DataType::Gold);
    EXPECT_EQ(counters[0]->quantityTxt->text, "1234");
    EXPECT_EQ(counters[1]->dataType, DataType::Crystal);
    ASSERT_FALSE(audio().entries.empty());
    EXPECT_EQ(audio().entries.back().kind, "music");
    EXPECT_EQ(audio().entries.back().name, "home");
    EXPECT_FLOAT_EQ(audio().entries.back().volume, 0.5f);
}

TEST_F(SceneFlowTest, PlayThroughLevelSelectLoadsGameAndReturningHomeKeepsOneOfEachService) {
    ASSERT_TRUE(FramesUntil("Home"));
    Frame();
    // Presses the first button of that name that is really visible, and gives false if there is
    // none. It returns right after the click, which may change the scene's objects, without going
    // on through the list.
    auto press = [&](const char* name) {
        for (auto* b : engine().FindObjectsOfType<platform::Button>())
            if (b->gameObject()->name == name && b->gameObject()->activeInHierarchy()) {
                b->Click();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(press("Play"));
    Frame();
    // "Play" leaves the scene as it is; it is "ButtonPlay" that loads the table.
    EXPECT_EQ(Scene(), "Home");
    ASSERT_TRUE(press("ButtonPlay"));
    Frame();
    EXPECT_EQ(Scene(), "Game");
    // Goes round twice, so a service created again on each arrival would push the counts below
    // above one.
    for (int i = 0; i < 2; ++i) {
        platform::LoadScene("Home");
        Frame();
        Frame();
    }
    EXPECT_EQ(Scene(), "Home");
    EXPECT_EQ(engine().FindObjectsOfType<PlayerData>(true).size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<HomeUIController>(true).size(), 1u);
}

// Next leads back to the level select half a second after Home opens; the Home button does not.
// Every arrival plays the home music again from its start.
TEST_F(SceneFlowTest, LeavingTheTableByNextOpensLevelSelectAndByHomeDoesNot) {
    QuestsDrawnToday();
    struct Case {
        const char* how;
        void (GameUIController::*leave)();
        bool selectOpens;
    };
    // Next runs first, so if its request for the level select were still pending, it would show in
    // the Home round.
    const Case cases[] = {{"Next", &GameUIController::ClickButtonNext, true},
                          {"Home", &GameUIController::LoadHome, false}};
    ASSERT_TRUE(FramesUntil("Home"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        platform::LoadScene("Game");
        ASSERT_TRUE(FramesUntil("Game"));
        Advance(1);
        // Clears the table's sounds, so the first music entry found below belongs to the arrival
        // in Home.
        audio().entries.clear();
        (GameUIController::Instance()->*c.leave)();
        ASSERT_TRUE(FramesUntil("Home"));
        auto selectShown = [] {
            auto shown = Popup::Instance()->ShownPopups();
            return std::find(shown.begin(), shown.end(), PopupName::SELECTLEVEL) != shown.end();
        };
        Advance(0.4);
        EXPECT_FALSE(selectShown()) << "not before half a second";
        // 0.4 and then 0.6 s after the arrival lie on either side of the half second.
        Advance(0.2);
        EXPECT_EQ(selectShown(), c.selectOpens);
        // Has to be off after both ways out; left on after Next, it could open the level select at
        // a later arrival.
        EXPECT_FALSE(GameManager::Instance()->continuePlay);
        auto music = std::find_if(audio().entries.begin(), audio().entries.end(),
                                  [](const auto& e) { return e.kind == "music"; });
        ASSERT_NE(music, audio().entries.end());
        EXPECT_EQ(music->name, "home");
    }
    EXPECT_EQ(engine().FindObjectsOfType<GameManager>(true).size(), 1u);
}

}  // namespace
}  // namespace nebrix
