/*
 * Checks what the player reads and switches outside the cards: the top bar with clock and streak,
 * and the settings popup with its record, version and sound switches. The switches act on
 * SoundManager, which outlives a level, while the popup is built anew with each one and takes its
 * state from there.
 */
#include "board/HudStatus.h"
#include "board/TableWorld.h"

#include "foundation/SoundManager.h"
#include "screens/Popup.h"
#include "screens/PopupSetting.h"

#include "platform/Device.h"
#include "platform/Prefs.h"

#include <algorithm>

namespace nebrix::testing {
namespace {

class GameHud : public TableWorld {
protected:
    HudStatus& hud() { return *platform::FindObjectOfType<HudStatus>(); }
    PopupSetting& OpenSettings() {
        Popup::Instance()->OpenPopup(PopupName::SETTING);
        // The popup can be found after this frame. The check below is EXPECT because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        Frame();
        auto* s = platform::FindObjectOfType<PopupSetting>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
};

TEST_F(GameHud, TopBarFollowsThePlayClockAndTheStreak) {
    StartLevel({{.number = 6}, {.number = 7}, {.number = 2}}, {{.number = 9}, {.number = 5}});
    EXPECT_EQ(hud().timeTxt->text, "00:01");
    EXPECT_EQ(hud().streakTxt->text, "x0");
    card("b0").Click();
    card("b1").Click();
    Frame();
    EXPECT_EQ(hud().streakTxt->text, "x2");
    TurnStack();
    EXPECT_EQ(hud().streakTxt->text, "x0");
    // Added to the deal and the stack turn this comes to 76 whole seconds, shown as 1 minute and
    // 16 seconds.
    Advance(74);
    EXPECT_EQ(gc().timePlay, 76);
    EXPECT_EQ(hud().timeTxt->text, "01:16");
}

TEST_F(GameHud, SettingsShowTheRecordAndVersionWithHomeAndOkInALevel) {
    StartLevel({{.number = 6}}, {{.number = 5}});
    player().star = 14;
    PopupSetting& s = OpenSettings();
    EXPECT_EQ(s.playerLevel->text, "Level 12");
    EXPECT_EQ(s.playerStar->text, "14");
    EXPECT_EQ(s.versionTxt->text, "v" + platform::Device::AppVersion());
    EXPECT_TRUE(s.btnHome->activeInHierarchy());
    EXPECT_TRUE(s.btnOk->activeInHierarchy());
    s.ClickOk();
    EXPECT_TRUE(Popup::Instance()->ShownPopups().empty());
}

TEST_F(GameHud, SwitchesMuteAndResumeThroughTheSoundManagerAndShowItsStateNextTime) {
    StartLevel({{.number = 6}}, {{.number = 5}});
    SoundManager* sound = SoundManager::Instance();
    PopupSetting& s = OpenSettings();
    ASSERT_TRUE(s.musicToggle->isOn());
    ASSERT_TRUE(s.soundToggle->isOn());
    s.musicToggle->OnPointerClick();
    EXPECT_FALSE(sound->music_on);
    // The default of 1 would come back for a missing key, so 0 shows that the switch was saved.
    EXPECT_EQ(platform::Prefs::GetInt("music_on", 1), 0);
    s.soundToggle->OnPointerClick();
    EXPECT_FALSE(sound->sound_on);
    EXPECT_EQ(platform::Prefs::GetInt("sound_on", 1), 0);

    // A new level builds a new popup, which starts from the manager's switches; its music
    // starts silent while music is off and comes up to the level volume when it is turned on.
    audio().entries.clear();
    platform::LoadScene("Game");
    Advance(0.1);
    auto music = std::find_if(audio().entries.begin(), audio().entries.end(),
                              [](const auto& e) { return e.kind == "music"; });
    ASSERT_NE(music, audio().entries.end());
    // True when the name starts with "game".
    EXPECT_EQ(music->name.rfind("game", 0), 0u);
    EXPECT_EQ(music->volume, 0);
    PopupSetting& again = OpenSettings();
    EXPECT_FALSE(again.musicToggle->isOn());
    EXPECT_FALSE(again.soundToggle->isOn());
    // Sound is turned on first, with music still off, to show that the switches are independent.
    again.soundToggle->OnPointerClick();
    EXPECT_TRUE(sound->sound_on);
    EXPECT_FALSE(sound->music_on);
    again.musicToggle->OnPointerClick();
    EXPECT_TRUE(sound->music_on);
    // The last entry is a volume change: the silent track is raised, not started again.
    EXPECT_EQ(audio().entries.back().kind, "music_volume");
    EXPECT_EQ(audio().entries.back().volume, 0.5f);
}

}  // namespace
}  // namespace nebrix::testing
