#include "rewards/RewardPickWorld.h"

namespace nebrix::testing {
namespace {

// The real table: one board card 6 on a waste 5, so one click wins the level.
class RewardPickWin : public RewardPickWorld {
protected:
    void SetUp() override {}
    void WinLevel(int level) {
        StartLevel({{.number = 6}}, {{.number = 5}}, level);
        card("b0").Click();
        shownAt_ = platform::Time::time;
        Advance(0.1);
    }
};

TEST_F(RewardPickWin, WinningLevelFiveShowsThePickOverTheWinPanelAndItPays) {
    WinLevel(5);
    ASSERT_TRUE(Shown(ui().winPopup));
    ASSERT_TRUE(Shown(ui().rewardBonusController));
    // Drawn after the win panel, so the pick is what the player sees and presses.
    EXPECT_GT(panel()->GetSiblingIndex(), ui().winPopup->GetSiblingIndex());
    EXPECT_EQ(panel()->parent(), ui().winPopup->parent());
    EXPECT_EQ(SelectText(), "SELECT 3 REWARDS");

    AdvanceTo(4.25);
    EXPECT_EQ(MoveLogs().size(), 6u);
    const auto type = item(2).rewardType;
    const int32_t before = player().*FieldOf(type);
    item(2).ClickReward();
    EXPECT_EQ(player().*FieldOf(type), before + item(2).RewardQuantity());
    EXPECT_EQ(pick().rewardNum, 2);

    pick().ClickButtonOk();
    EXPECT_FALSE(Shown(ui().rewardBonusController));
    EXPECT_TRUE(Shown(ui().winPopup)) << "closing the pick leaves the win panel";
}

TEST_F(RewardPickWin, OtherLevelsWinWithoutThePick) {
    WinLevel(4);
    ASSERT_TRUE(Shown(ui().winPopup));
    EXPECT_FALSE(Shown(ui().rewardBonusController));
}

}  // namespace
}  // namespace nebrix::testing
