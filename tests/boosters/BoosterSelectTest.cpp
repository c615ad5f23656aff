/*
 * Runs the Home scene with its level-select popup and checks how the pre-game toggles move items
 * between the player's counts and the use flags. OpenHome builds the services, seeds the live
 * record and opens the popup; the tests then press toggles and buttons, step frames and compare
 * the toggle's look, the live record and the stored one. The live record is shared with the popup,
 * so a test can change it directly and reopen the popup to see what is read back.
 */
#include "boosters/BoosterWorld.h"
#include "support/TestWorld.h"

#include "app/AutomationCommands.h"
#include "boosters/BoosterSelect.h"
#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/SelectGameplay.h"

#include "platform/Button.h"
#include "platform/SceneManager.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace nebrix::testing {
namespace {

// "Home" with its level-select popup open, the player owning one of each pre-game item.
class LevelSelect : public TestWorld {
protected:
    void OpenHome(int level = 7) {
        RegisterAllScenes();
        // The services come before the first use of PlayerData::Instance(), and the counts are
        // seeded before the scene loads, so the popup opens on known numbers.
        BuildPersistentServices();
        MPlayer& p = PlayerData::Instance()->player;
        p.level = level;
        p.itemSee = p.itemDouble = p.itemLucky = 1;
        platform::LoadScene("Home");
        Frame();
        Frame();
        // Gives the buy offer a panel if the popup has none, so that the test with no item left
        // can see it being opened.
        EnsurePanel(PopupName::BUYITEM);
        Popup::Instance()->OpenPopup(PopupName::SELECTLEVEL);
        Frame();
    }
    MPlayer& player() { return PlayerData::Instance()->player; }
    // Searches again at every call, so the reference fits the scene now loaded. A kind without a
    // toggle throws, which fails the test with a message instead of handing back a null to follow.
    BoosterSelect& Select(ItemType type) {
        for (auto* s : engine().FindObjectsOfType<BoosterSelect>())
            if (s->itemType == type) return *s;
        throw std::runtime_error("no toggle for item " + std::to_string(int(type)));
    }
    // A press on the toggle, as the player makes it.
    void Press(ItemType type) { Select(type).m_Toggle->OnPointerClick(); }
    // Clicks the first button of that name that is visible along with its parents; a hidden one of
    // the same name is passed over. False means that nothing was pressed.
    bool PressButton(const std::string& name) {
        for (auto* b : engine().FindObjectsOfType<platform::Button>())
            if (b->gameObject()->name == name && b->gameObject()->activeInHierarchy()) {
                b->Click();
                return true;
            }
        return false;
    }
    // The close gets a frame of its own, so closing and opening do not fall into the same frame.
    void Reopen() {
        Popup::Instance()->ClosePopup();
        Frame();
        Popup::Instance()->OpenPopup(PopupName::SELECTLEVEL);
        Frame();
    }
};

// Ties a toggle's kind to its count and flag by pointers to members, so the same checks can read
// the live record and the parsed stored one.
struct PreGameCase {
    ItemType type;
    int32_t MPlayer::*counter;
    bool MPlayer::*flag;
};
constexpr PreGameCase kPreGame[] = {
    {ItemType::See, &MPlayer::itemSee, &MPlayer::isUseSee},
    {ItemType::Double, &MPlayer::itemDouble, &MPlayer::isUseDouble},
    {ItemType::Lucky, &MPlayer::itemLucky, &MPlayer::isUseLucky},
};

TEST_F(LevelSelect, ChoosingTakesTheItemAndSetsTheFlagAndUnchoosingGivesItBackBothSaved) {
    OpenHome();
    // For each kind the count goes 1, 0, 1 and the flag false, true, false. The stored record is
    // parsed after both presses, so a change kept in memory alone would fail.
    for (const auto& c : kPreGame) {
        SCOPED_TRACE(int(c.type));
        BoosterSelect& s = Select(c.type);
        EXPECT_FALSE(s.m_Toggle->isOn());
        EXPECT_EQ(s.quantityTxt->text, "1");
        EXPECT_EQ(s.bg->sprite, s.bgUnActive);

        Press(c.type);
        EXPECT_TRUE(s.m_Toggle->isOn());
        EXPECT_EQ(player().*c.counter, 0);
        EXPECT_TRUE(player().*c.flag);
        EXPECT_EQ(SavedRecord().*c.counter, 0);
        EXPECT_TRUE(SavedRecord().*c.flag);
        EXPECT_EQ(s.bg->sprite, s.bgActive);
        EXPECT_EQ(s.quantityTxt->text, "1");  // the count is shown again only when switched off

        Press(c.type);
        EXPECT_FALSE(s.m_Toggle->isOn());
        EXPECT_EQ(player().*c.counter, 1);
        EXPECT_FALSE(player().*c.flag);
        EXPECT_EQ(SavedRecord().*c.counter, 1);
        EXPECT_FALSE(SavedRecord().*c.flag);
        EXPECT_EQ(s.quantityItem, 1);
        EXPECT_EQ(s.quantityTxt->text, "1");
        EXPECT_EQ(s.bg->sprite, s.bgUnActive);
    }
}

TEST_F(LevelSelect, WithNoItemTheToggleFallsBackOffAndTheBuyOfferOpensOverThePopup) {
    OpenHome();
    player().itemLucky = 0;
    // Saved before the snapshot is taken, so the stored text already holds the zero. Comparing the
    // whole text later catches any other change that the refused press might write.
    PlayerData::Instance()->SetPlayerData();
    std::string stored = platform::Prefs::GetString("PlayerData");
    Press(ItemType::Lucky);
    BoosterSelect& s = Select(ItemType::Lucky);
    EXPECT_FALSE(s.m_Toggle->isOn());
    EXPECT_EQ(s.bg->sprite, s.bgUnActive);
    EXPECT_EQ(s.quantityTxt->text, "0");
    EXPECT_FALSE(player().isUseLucky);
    EXPECT_EQ(player().itemLucky, 0);
    EXPECT_EQ(platform::Prefs::GetString("PlayerData"), stored);
    EXPECT_TRUE(PopupShown(PopupName::BUYITEM));
    EXPECT_TRUE(PopupShown(PopupName::SELECTLEVEL));
}

// Showing an earlier choice must not act like a press: the one Double goes to 0 when chosen and
// has to stay there through both reopenings.
TEST_F(LevelSelect, AChoiceNotYetPlayedComesBackSwitchedOnWithoutTakingAgain) {
    OpenHome();
    Press(ItemType::Double);
    Reopen();
    EXPECT_TRUE(Select(ItemType::Double).m_Toggle->isOn());
    EXPECT_EQ(Select(ItemType::Double).bg->sprite, Select(ItemType::Double).bgActive);
    EXPECT_EQ(player().itemDouble, 0);

    // And after leaving Home and coming back, from the stored record.
    platform::LoadScene("Home");
    Frame();
    Frame();
    Popup::Instance()->OpenPopup(PopupName::SELECTLEVEL);
    Frame();
    EXPECT_TRUE(Select(ItemType::Double).m_Toggle->isOn());
    EXPECT_TRUE(player().isUseDouble);
    EXPECT_EQ(player().itemDouble, 0);
    // Switching off after the reload still returns the item taken before it, so the count ends at
    // 1.
    Press(ItemType::Double);
    EXPECT_EQ(player().itemDouble, 1);
}

TEST_F(LevelSelect, AFlagClearedByALevelShowsTheToggleOffWithTheCountAndGivesNothingBack) {
    OpenHome();
    Press(ItemType::See);
    Popup::Instance()->ClosePopup();
    Frame();
    player().isUseSee = false;  // the level used it
    Popup::Instance()->OpenPopup(PopupName::SELECTLEVEL);
    Frame();
    // The toggle was switched on by the press, so it has to go off here without the refund of an
    // ordinary switch-off, which would bring the count back to 1.
    EXPECT_FALSE(Select(ItemType::See).m_Toggle->isOn());
    EXPECT_EQ(player().itemSee, 0);
    EXPECT_EQ(Select(ItemType::See).quantityTxt->text, "0");
}

TEST_F(LevelSelect, ShowsTheRecordsLevelEachTimeItOpens) {
    OpenHome(7);
    // The same component is kept across the reopening, so the new text must come from a refresh on
    // opening and not from a newly built line.
    auto* line = engine().FindObjectsOfType<SelectGameplay>().at(0);
    EXPECT_EQ(line->levelTxt->text, "Level 7");
    player().level = 8;
    Reopen();
    EXPECT_EQ(line->levelTxt->text, "Level 8");
}

TEST_F(LevelSelect, CloseHidesThePopupAndPlayLoadsTheLevelWithTheChoice) {
    OpenHome();
    Press(ItemType::Lucky);
    ASSERT_TRUE(PressButton("ButtonClose"));
    // Checked without a frame in between: the popup has to count as hidden as soon as the button
    // is clicked.
    EXPECT_FALSE(PopupShown(PopupName::SELECTLEVEL));
    Popup::Instance()->OpenPopup(PopupName::SELECTLEVEL);
    Frame();
    ASSERT_TRUE(PressButton("ButtonPlay"));
    Frame();
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Game");
    // The Lucky taken by the press stays taken through the close, the reopening and the scene
    // change.
    EXPECT_EQ(player().itemLucky, 0);
}

TEST_F(LevelSelect, AutomationSwitchesTheToggleChosenByItsKindOnlyOnARealChange) {
    OpenHome();
    // Two are owned so that a repeated switch-on would show: the count runs 2, 1, 1 and back to 2,
    // where a second taking would leave 0.
    player().itemDouble = 2;
    // The where clause picks one toggle by a field's value; 2 is the Double toggle, as the checks
    // below show by See staying off.
    auto call = [&](bool on) {
        automation::Call(engine(), nlohmann::json{{"target", "BoosterSelect"},
                                                  {"op", "ToggleValueChanged"},
                                                  {"args", {on}},
                                                  {"where", {{"itemType", 2}}}});
    };
    call(true);
    call(true);  // already on: nothing more is taken
    EXPECT_TRUE(Select(ItemType::Double).m_Toggle->isOn());
    EXPECT_EQ(player().itemDouble, 1);
    EXPECT_FALSE(Select(ItemType::See).m_Toggle->isOn());
    auto ui = automation::State(engine())["ui"];
    EXPECT_EQ(ui["SelectGameplay.levelTxt"], "Level 7");
    call(false);
    EXPECT_EQ(player().itemDouble, 2);
}

}  // namespace
}  // namespace nebrix::testing
