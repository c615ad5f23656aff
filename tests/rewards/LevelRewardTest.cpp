/*
 * Brings a player of a chosen level into Home and checks what the milestone rewards do there: a
 * credit at once, a reward_level_N key in Prefs that marks the milestone as given, and a popup
 * about half a second later. It also pins how that popup shares the screen with level select and
 * with popups opened by others. Level and continuePlay are set before Home loads, because the
 * grant is made as the scene starts. Tests that loop over cases clear Prefs at the start of each
 * one.
 */
#include "rewards/LevelReward.h"

#include "player/GameManager.h"
#include "player/PlayerData.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "foundation/Types.h"
#include "screens/Popup.h"
#include "shop/RewardBackCard.h"
#include "support/TestWorld.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"

#include <algorithm>

namespace nebrix::testing {
namespace {

class Milestones : public TestWorld {
protected:
    // Returns the record as it was before the arrival.
    MPlayer ArriveHome(int level, bool continuePlay) {
        RegisterAllScenes();
        BuildPersistentServices();
        PlayerData::Instance()->player.level = level;
        // A copy, so its counters keep their old values while the load credits the live player.
        MPlayer before = P();
        GameManager::Instance()->continuePlay = continuePlay;
        // The LevelReward of an earlier case can still exist until the switch, so it is remembered
        // to tell the new one apart.
        LevelReward* old = LevelReward::HasInstance() ? LevelReward::Instance() : nullptr;
        platform::LoadScene("Home");
        // The switch happens at the end of a frame; Home starts in the next.
        auto arrived = [&] {
            return LevelReward::HasInstance() && LevelReward::Instance() != old &&
                   LevelReward::Instance()->isStarted();
        };
        // Ten frames at most, so a scene that does not start cannot hang the test.
        for (int i = 0; i < 10 && !arrived(); ++i) Frame();
        return before;
    }
    MPlayer& P() { return PlayerData::Instance()->player; }
    bool SelectShown() {
        auto shown = Popup::Instance()->ShownPopups();
        return std::find(shown.begin(), shown.end(), PopupName::SELECTLEVEL) != shown.end();
    }
};

TEST_F(Milestones, EachMilestoneCreditsAtOnceMarksItselfAndShowsItsPopupHalfASecondLater) {
    struct Case {
        int level;
        // Expected gains per counter. Level 3 gains none because its gift is a card back, level 12
        // because it shows the rating popup instead.
        int rocket, nebrix, wild, gold;
    } cases[] = {{3, 0, 0, 0, 0},  {7, 1, 0, 0, 0},     {10, 0, 1, 0, 0},
                 {12, 0, 0, 0, 0}, {15, 0, 0, 1, 3000}, {20, 1, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        platform::Prefs::DeleteAll();
        const MPlayer before = ArriveHome(c.level, true);
        EXPECT_EQ(P().itemRocket - before.itemRocket, c.rocket);
        EXPECT_EQ(P().itemNebrix - before.itemNebrix, c.nebrix);
        EXPECT_EQ(P().itemWild - before.itemWild, c.wild);
        EXPECT_EQ(P().gold - before.gold, c.gold);
        // The key is set before the popup appears, so neither credit nor mark depends on the
        // player seeing it.
        EXPECT_EQ(platform::Prefs::GetInt("reward_level_" + std::to_string(c.level)), 1);
        LevelReward* r = LevelReward::Instance();
        // Level 12 has its own rateStar object; the others are found in the list by name, such as
        // RewardLevel7.
        platform::GameObject* popup = c.level == 12 ? r->rateStar.get() : nullptr;
        for (auto& p : r->listPopupReward)
            if (p->name == "RewardLevel" + std::to_string(c.level)) popup = p.get();
        ASSERT_TRUE(popup);
        // Brackets the half-second delay: at 0.45 s the popup is still hidden, at 0.45 + 0.1 =
        // 0.55 s it shows.
        Advance(0.45);
        EXPECT_FALSE(popup->activeSelf());
        Advance(0.1);
        EXPECT_TRUE(popup->activeSelf());
        // The milestone opens instead of level select and leaves the flag for later.
        EXPECT_TRUE(GameManager::Instance()->continuePlay);
        EXPECT_FALSE(SelectShown());
    }
}

// What the player (or a script) opens as Home arrives stays on top: the milestone waits its turn
// and shows once that popup is closed, never over it.
TEST_F(Milestones, AMilestoneWaitsForAPopupOpenedAsHomeArrives) {
    struct Case {
        const char* when;
        bool beforeFirstFrame;
    } cases[] = {{"before Home's first frame", true}, {"after Home started", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        platform::Prefs::DeleteAll();
        RegisterAllScenes();
        BuildPersistentServices();
        PlayerData::Instance()->player.level = 7;
        if (c.beforeFirstFrame) {
            // Switches without running a frame, so the shop below opens before Home has started
            // and scheduled its popup.
            engine().scenes().SwitchNow("Home");
        } else {
            // Here Home has already started, and the popup's delay can be running when the shop
            // opens.
            ArriveHome(7, false);
        }
        Popup::Instance()->OpenShop(ShopTab::SALE);
        // Well past the half-second delay, so a popup still hidden is held back by the shop and
        // not by its timer.
        Advance(2);
        LevelReward* r = LevelReward::Instance();
        ASSERT_TRUE(r->rewardLevel_7);
        auto shown = Popup::Instance()->ShownPopups();
        // The whole list is compared, so level select may not open beside the shop either.
        EXPECT_EQ(shown, std::vector<PopupName>{PopupName::SHOP});
        EXPECT_FALSE(r->rewardLevel_7->activeSelf());
        EXPECT_EQ(platform::Prefs::GetInt("reward_level_7"), 1);  // credited at once all the same
        Popup::Instance()->ClosePopup();
        Advance(0.6);
        EXPECT_TRUE(r->rewardLevel_7->activeSelf());
    }
}

TEST_F(Milestones, AGivenMilestoneOrAnOtherLevelOpensLevelSelectOnlyAfterNext) {
    struct Case {
        int level;
        // given presets the milestone key, next is the continuePlay value at arrival, and select
        // tells whether level select should open.
        bool given, next, select;
    } cases[] = {{15, true, true, true},
                 {15, true, false, false},
                 {8, false, true, true},
                 {8, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << " next " << c.next);
        platform::Prefs::DeleteAll();
        // Stands for a grant made on an earlier visit. It has to follow DeleteAll, which would
        // remove it.
        if (c.given) platform::Prefs::SetInt("reward_level_15", 1);
        ArriveHome(c.level, c.next);
        const int gold = P().gold;
        // The flag is already used up on arrival, although level select itself opens half a second
        // later. In the milestone case above it stays set.
        EXPECT_FALSE(GameManager::Instance()->continuePlay);
        Advance(0.45);
        EXPECT_FALSE(SelectShown());
        Advance(0.1);
        EXPECT_EQ(SelectShown(), c.select);
        EXPECT_EQ(P().gold, gold);
    }
}

TEST_F(Milestones, TheCardBackGiftIsOwnedOnceAndTryNowPutsItOnTheTable) {
    ArriveHome(3, false);
    // Past the popup's delay, by when the level 3 popup is up and its gift can be found.
    Advance(0.6);
    auto* gift = platform::FindObjectOfType<RewardBackCard>();
    ASSERT_TRUE(gift);
    EXPECT_EQ(*P().listBackCardUnlock, (std::vector<int32_t>{1, 5}));
    gift->Start();  // starting again, as after a new load, adds nothing
    EXPECT_EQ(*P().listBackCardUnlock, (std::vector<int32_t>{1, 5}));
    // Owning a back does not select it: back 1 stays in use until the Try Now press.
    EXPECT_EQ(P().activeBackCard, 1);
    gift->ClickBtnTryNow();
    EXPECT_EQ(P().activeBackCard, 5);
    EXPECT_FALSE(LevelReward::Instance()->rewardLevel_3->activeSelf());
    // Opens although continuePlay was false on arrival, since the press itself leads on to level
    // select.
    EXPECT_TRUE(SelectShown());
    // Saved, not just changed in memory.
    EXPECT_NE(platform::Prefs::GetString("PlayerData").find("\"activeBackCard\":5"),
              std::string::npos);
}

}  // namespace
}  // namespace nebrix::testing
