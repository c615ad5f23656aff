/*
 * Exercises the developer tool panel in a world that went through the real start-up, because the
 * panel's switch depends on a marker set before the scenes run. The fixture plays from the
 * start-up scene to Home and hands back the panel it finds there. The tests then fill in its
 * fields and click its buttons, and compare the live player with the stored preferences.
 */
#include "devtool/ToolManager.h"

#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "scenes/ToolPanel.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace nebrix::testing {
namespace {

class Tool : public TestWorld {
protected:
    ~Tool() override {
        // Both calls work on state held outside the fixture, so without them one test's marker and
        // code would carry over into the next.
        SetKeepStartupMarker(false);
        platform::Settings::Clear();
    }
    // Runs the real start-up: the start-up scene, Splash, then Home.
    ToolManager* StartToHome(bool developer) {
        SetKeepStartupMarker(developer);
        platform::Settings::Set("developerCode", "4817");
        RegisterAllScenes();
        engine().scenes().SwitchNow(kStartupScene);
        // Capped at 600 frames so that a start-up stuck before Home ends in a failed check and not
        // in an endless loop. The result can be null, so callers check it before use.
        for (int i = 0; i < 600 && engine().scenes().ActiveSceneName() != "Home"; ++i) Frame();
        Frame();
        return platform::FindObjectOfType<ToolManager>();
    }
};

TEST_F(Tool, TheSwitchShowsOnlyWhenTheStartupMarkerWasKept) {
    for (bool developer : {false, true}) {
        ToolManager* tool = StartToHome(developer);
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->toolToggle->gameObject()->activeSelf(), developer);
        EXPECT_EQ(tool->inputGold->text, "10000");
        EXPECT_EQ(tool->inputLevel->text, "1");
    }
    // Looked up again because each start-up builds its own panel; this one belongs to the last
    // round, where the marker was kept.
    ToolManager* tool = platform::FindObjectOfType<ToolManager>();
    tool->toolToggle->SetIsOn(true);
    EXPECT_TRUE(tool->toolContent->activeSelf());
    tool->toolToggle->SetIsOn(false);
    EXPECT_FALSE(tool->toolContent->activeSelf());
}

TEST_F(Tool, SaveAndResetNeedTheCodeAndBadNumbersStopAtTheFirstField) {
    ToolManager* tool = StartToHome(true);
    MPlayer& p = PlayerData::Instance()->player;
    const int gold = p.gold;
    tool->inputLevel->text = "30";
    struct Case {
        const char *pass, *level, *gold;
        int wantLevel, wantGold;
    } cases[] = {
        {"1234", "30", "10000", 1, gold},          {"", "30", "10000", 1, gold},
        {"4817", "3x", "10000", 1, gold},          {"4817", "30", "lots", 30, gold},
        {"4817", "30", "10000", 30, gold + 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pass << " " << c.level << " " << c.gold);
        // Each case starts from the same record, or the level 30 of one would hide a failure in
        // the next.
        p.level = 1;
        p.gold = gold;
        tool->inputPass->text = c.pass;
        tool->inputLevel->text = c.level;
        tool->inputGold->text = c.gold;
        tool->ClickButtonSave();
        EXPECT_EQ(p.level, c.wantLevel);
        EXPECT_EQ(p.gold, c.wantGold);
    }
    EXPECT_NE(platform::Prefs::GetString("PlayerData").find("\"level\":30"), std::string::npos);

    // A key outside the player record, which shows whether a reset wiped the preferences as well.
    platform::Prefs::SetInt("reward_level_7", 1);
    tool->inputPass->text = "0000";
    tool->ClickButtonReset();
    EXPECT_TRUE(platform::Prefs::HasKey("reward_level_7"));
    tool->inputPass->text = "4817";
    tool->ClickButtonReset();
    EXPECT_FALSE(platform::Prefs::HasKey("reward_level_7"));
    EXPECT_FALSE(platform::Prefs::HasKey("PlayerData"));
    // The last save left 30 here, so 1 proves that the reset reaches the player in memory and not
    // only the stored keys.
    EXPECT_EQ(p.level, 1);
    tool->LoadHome();  // "home" reaches the scene named "Home"
    Frame();
    Frame();
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Home");
}

}  // namespace
}  // namespace nebrix::testing
