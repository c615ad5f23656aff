/*
 * Checks the pick panel against the clock: when its cards are drawn, covered, dealt and opened,
 * and what closing it midway leaves behind. Show stores the moment of the showing and AdvanceTo
 * runs frames up to a mark counted from it, so the marks in a test must rise. MoveLogs empties the
 * shared event log, so a later call sees just the lines logged since the one before. The last test
 * needs no scene and checks the deal order from a seeded engine.
 */
#include "rewards/RewardPickWorld.h"

#include "boosters/ItemManager.h"

namespace nebrix::testing {
namespace {

using RewardPickTimeline = RewardPickWorld;

// Compares x and y to within a hundredth and ignores z, so a card may rest at another depth and
// still count as in place.
bool Near(platform::Vec3 a, platform::Vec3 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

TEST_F(RewardPickTimeline, DrawsAtThreeTenthsCoversAtTwoOpensAtFour) {
    // A card left open by an earlier showing is closed again the moment the panel shows.
    item(0).canClick = true;
    Show();
    ASSERT_EQ(Cards(), 6);
    for (int i = 0; i < Cards(); ++i) EXPECT_FALSE(item(i).canClick) << i;

    // The draw falls between 0.29 and 0.31, so the marks on both sides pin it to 0.3 s without
    // relying on the exact frame.
    AdvanceTo(0.29);
    for (int i = 0; i < Cards(); ++i) {
        EXPECT_EQ(item(i).rewardQuantityTxt->text, "") << i;
        EXPECT_EQ(item(i).RewardQuantity(), 0) << i;
    }
    AdvanceTo(0.31);
    for (int i = 0; i < Cards(); ++i) {
        RewardBonusItem& card = item(i);
        EXPECT_GE(int(card.rewardType), 1) << i;
        EXPECT_LE(int(card.rewardType), 12) << i;
        EXPECT_EQ(card.rewardQuantityTxt->text, "x" + std::to_string(card.RewardQuantity())) << i;
        EXPECT_EQ(card.rewardSprite->sprite, ItemManager::Instance()->IconFor(card.rewardType))
            << i;
        EXPECT_FALSE(BackShown(i)) << "the drawn faces are seen until the cards are covered";
    }

    AdvanceTo(1.99);
    for (int i = 0; i < Cards(); ++i) EXPECT_FALSE(BackShown(i)) << i;
    AdvanceTo(2.01);
    for (int i = 0; i < Cards(); ++i) EXPECT_TRUE(BackShown(i)) << i;

    // Mid-deal the cards are not yet open: a click changes nothing.
    AdvanceTo(3.99);
    item(0).ClickReward();
    EXPECT_EQ(pick().rewardNum, 3);
    EXPECT_TRUE(BackShown(0));
    EXPECT_EQ(SelectText(), "SELECT 3 REWARDS");

    AdvanceTo(4.0);
    for (int i = 0; i < Cards(); ++i) EXPECT_TRUE(item(i).canClick) << i;
    item(0).ClickReward();
    EXPECT_EQ(pick().rewardNum, 2);
    EXPECT_FALSE(BackShown(0));
}

TEST_F(RewardPickTimeline, DealGathersReturnsAndEndsOnDistinctSlotsAtFourPointTwo) {
    // The positions are taken before Show. That works because pick() fills the panel first if it
    // has not been shown yet.
    std::vector<platform::Vec3> start;
    for (int i = 0; i < Cards(); ++i) start.push_back(pick().listReward[i]->localPosition);
    Show();
    AdvanceTo(2.99);
    EXPECT_TRUE(MoveLogs().empty());
    for (int i = 0; i < Cards(); ++i) EXPECT_EQ(pick().listReward[i]->localPosition, start[i]);
    // The deal starts on the frame of the 3 s mark; the checks below fall on its later frames.
    AdvanceTo(3.0);

    const platform::Vec3 center = pick().initRewardCenter->localPosition;
    // The first leg lasts 0.2 s from the 3 s mark, so at 3.2 the cards lie on the centre; by 3.7
    // they are back where they began.
    AdvanceTo(3.2);
    for (int i = 0; i < Cards(); ++i)
        EXPECT_TRUE(Near(pick().listReward[i]->localPosition, center))
            << "card " << i << " gathers";
    AdvanceTo(3.7);
    for (int i = 0; i < Cards(); ++i)
        EXPECT_TRUE(Near(pick().listReward[i]->localPosition, start[i]))
            << "card " << i << " returns";

    AdvanceTo(4.19);
    // This call also drains the log, so the six lines expected at 4.2 must come from the last
    // hundredth of a second.
    EXPECT_TRUE(MoveLogs().empty());
    AdvanceTo(4.2);
    EXPECT_EQ(MoveLogs(),
              (std::vector<std::string>{"0 Move success", "1 Move success", "2 Move success",
                                        "3 Move success", "4 Move success", "5 Move success"}));

    std::set<int> slotsTaken;
    for (int i = 0; i < Cards(); ++i) {
        int found = -1;
        for (int s = 0; s < int(pick().listPosition.size()); ++s)
            if (Near(pick().listReward[i]->localPosition, pick().listPosition[s]->localPosition))
                found = s;
        EXPECT_NE(found, -1) << "card " << i << " ends off every slot";
        // A card off every slot puts -1 in the set, so the size alone would not prove a full deal;
        // the check above it is needed too.
        slotsTaken.insert(found);
    }
    EXPECT_EQ(slotsTaken.size(), 6u) << "two cards share a slot";
    AdvanceTo(6);
    EXPECT_TRUE(MoveLogs().empty()) << "each card is dealt once a showing";
}

TEST_F(RewardPickTimeline, ClosingMidDealStopsTheCardsAndTheTimeline) {
    Show();
    // 3.5 lies between the gathering at 3.2 and the return at 3.7, so the cards are caught in
    // motion.
    AdvanceTo(3.5);
    pick().ClickButtonOk();
    EXPECT_FALSE(Shown(ui().rewardBonusController));
    std::vector<platform::Vec3> at;
    for (int i = 0; i < Cards(); ++i) at.push_back(pick().listReward[i]->localPosition);
    // The result is dropped on purpose: it clears lines logged before the close, so the later
    // check covers only what follows it.
    MoveLogs();
    AdvanceTo(5);
    EXPECT_TRUE(MoveLogs().empty());
    for (int i = 0; i < Cards(); ++i) {
        EXPECT_EQ(pick().listReward[i]->localPosition, at[i]) << i;
        EXPECT_FALSE(item(i).canClick) << "a closed panel's cards never open";
    }
}

// The deal order with the seeded engine. Seed 2024 draws 0, 4, 0, 0, 4, 1 from [0, 6); swapping
// p[i] with p[draw] in turn: 012345 -> 042315 -> 240315 -> 340215 -> 340215 -> 350214. Draws
// below i (places already settled) are what a textbook shuffle would never make.
TEST(RewardPickPermutation, SwapsEachPlaceWithAnyPlaceInOrder) {
    platform::Random::Seed(2024);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(platform::Random::Range(0, 6));
    ASSERT_EQ(draws, (std::vector<int>{0, 4, 0, 0, 4, 1})) << "the engine's sequence moved";

    // Seeding again rewinds the engine, so the shuffle uses the same six draws that were just
    // checked.
    platform::Random::Seed(2024);
    EXPECT_EQ(RewardBonusController::RandomPermutation(6), (std::vector<int>{3, 5, 0, 2, 1, 4}));
    EXPECT_EQ(RewardBonusController::RandomPermutation(1), (std::vector<int>{0}));
    EXPECT_TRUE(RewardBonusController::RandomPermutation(0).empty());
}

}  // namespace
}  // namespace nebrix::testing
