/*
 * Loads the Game scene with a level layout that is refused and follows the way back. The player
 * must land in Home with a visible notice, the saved record must be the same string as before, and
 * the log must name the resource. One more arrival in Home must find the notice gone.
 */
#include "support/TestWorld.h"

#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "screens/HomeUIController.h"

#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"

namespace nebrix::testing {
namespace {

class LayoutLoadFailure : public TestWorld {
protected:
    LayoutLoadFailure() {
        RegisterAllScenes();
        QuestsDrawnToday();
    }
};

TEST_F(LayoutLoadFailure, ABrokenLayoutSendsThePlayerHomeWithANoticeAndTouchesNoRecord) {
    engine().scenes().SwitchNow("Home");
    Advance(0.1);
    PlayerData::Instance()->ChangePlayerGold(-1000, true);
    // Read after the gold change and before Game loads, so only the failed load and the return to
    // Home can make the later comparison differ.
    const std::string before = platform::Prefs::GetString("PlayerData");
    // Card 1 lies on itself.
    platform::Resources::Override(
        "Level/Level1",
        R"({"isRandomCard":false,"cards":[{"x":0,"y":0,"solvingType":1,"number":5,"suit":1,"isFlip":true,"bot":[]},
           {"x":9,"y":0,"solvingType":1,"number":6,"suit":1,"isFlip":true,"bot":[1]}]})");
    platform::LoadScene("Game");
    Advance(1.0);
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Home");
    EXPECT_EQ(platform::Prefs::GetString("PlayerData"), before);
    auto* home = HomeUIController::Instance();
    ASSERT_TRUE(home->levelLoadNoticeTxt);
    EXPECT_TRUE(home->levelLoadNoticeTxt->gameObject()->activeInHierarchy());
    EXPECT_EQ(home->levelLoadNoticeTxt->text,
              "Level 1 could not be loaded. Please try again later.");
    // A single entry must hold both the resource name and the field; two entries with one each
    // would leave this false.
    bool logged = false;
    for (auto& e : platform::EventLog::Drain())
        if (e["type"] == "log" &&
            e["text"].get<std::string>().find("Level/Level1") != std::string::npos &&
            e["text"].get<std::string>().find("bot") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged) << "the error names the file and the field";
    // The next arrival in Home no longer shows it.
    platform::LoadScene("Home");
    Advance(0.2);
    EXPECT_FALSE(
        HomeUIController::Instance()->levelLoadNoticeTxt->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace nebrix::testing
