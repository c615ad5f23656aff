/*
 * Follows two video offers, ten more cards for the stack and three more picks on the reward
 * screen, from their button through the confirm popup and the video to the payout. Both are tried
 * with a full watch, with an early close, and with the scene left while the video plays. In that
 * last case the cards wait in a saved preference for the next level, and the picks go into the
 * player's counters. The other tests cover the no-video notice in Home and where keys go while an
 * ad is up.
 */
#include "ads/AdsWorld.h"

#include "board/GameUIController.h"
#include "foundation/EventManager.h"
#include "rewards/RewardBonusController.h"
#include "rewards/RewardBonusItem.h"
#include "rewards/RewardPickWorld.h"

namespace nebrix::testing {
namespace {

class VideoOffers : public AdsWorld {
protected:
    void SetUp() override {
        Boot(12);
        // No interstitial at the level's start: these tests look at the videos alone.
        ads().levelShowAds = 1000;
        PlayLevel();
    }
    // Ends with the video on screen; the caller then decides whether to watch it or leave early.
    void AskForTenCards() {
        gc().ClickButtonWatchAdsToGet10Card();
        PopupConfirm::Instance()->ClickYes();
        Frame();
    }
    // Allows ten cards 0.21 s apiece and 0.2 s to spare, 2.3 s in all.
    void LandTenCards() { Advance(10 * 0.21 + 0.2); }

    // Looked up anew on each call, so no pointer to the controller is held across a scene change.
    RewardBonusController& pick() {
        return *GameUIController::Instance()
                    ->rewardBonusController->GetComponent<RewardBonusController>();
    }
    void OpenPickAndUseItsPicks() {
        GameUIController::Instance()->OpenRewardBonus();
        Advance(4.25);
        // Three clicks use up the free picks and bring rewardNum to 0, the state in which the
        // video offer is then taken.
        for (int i = 0; i < 3; ++i)
            pick().listReward[i]->GetComponent<RewardBonusItem>()->ClickReward();
        pick().ClickButtonAdsGetAll();
        PopupConfirm::Instance()->ClickYes();
        Frame();
    }
    // Reads the counters in the order of AllRewardFields, so two snapshots can be compared index
    // by index.
    std::vector<int32_t> Counters() {
        std::vector<int32_t> out;
        for (auto field : AllRewardFields()) out.push_back(player().*field);
        return out;
    }
};

TEST_F(VideoOffers, TenCardsArriveOnceAfterAWatchedVideo) {
    const size_t before = cc().stackCards.size();
    AskForTenCards();
    ASSERT_EQ(ads().OnScreen(), AdsManager::Screen::RewardedVideo);
    WatchToTheEnd();
    LandTenCards();
    EXPECT_EQ(cc().stackCards.size(), before + 10);
    // The offer's own click comes before the ad's events and its success after them, since the
    // payout runs once the video has closed.
    EXPECT_EQ(Seen().analytics, (std::vector<std::string>{"AdsRewardMoreCardClick",
                                                          "AdsRewardClick", "AdsRewardSuccess",
                                                          "AdsTotal", "AdsRewardMoreCardSuccess"}));
    ads().RewardedVideoAdClosedEvent();
    // Waits the full landing time again, so cards from a second payout would be in the stack by
    // the count below.
    LandTenCards();
    EXPECT_EQ(cc().stackCards.size(), before + 10);
}

TEST_F(VideoOffers, TenCardsNeverArriveAfterAnEarlyClose) {
    const size_t before = cc().stackCards.size();
    AskForTenCards();
    Advance(3);
    net().panel->ClickSkip();
    Frame();
    // Without this wait the count could match merely because the cards were still on their way.
    LandTenCards();
    EXPECT_EQ(cc().stackCards.size(), before);
    EXPECT_EQ(Seen().analytics,
              (std::vector<std::string>{"AdsRewardMoreCardClick", "AdsRewardClick"}));
}

TEST_F(VideoOffers, TenCardsEarnedAfterTheLevelWasLeftComeWithTheNextLevel) {
    const size_t dealt = cc().stackCards.size();
    AskForTenCards();
    platform::LoadScene("Game");  // a replay while the video plays
    Frame();
    WatchToTheEnd();
    // The replay running now gets no cards; the ten are stored until another level starts.
    EXPECT_EQ(platform::Prefs::GetInt(GameController::kPendingVideoCards), 10);
    EXPECT_TRUE(Has(Seen().analytics, "AdsRewardMoreCardSuccess"));

    platform::LoadScene("Game");
    Frame();
    // 1.5 s for the table to start plus the 2.3 s landing time.
    Advance(1.5 + 10 * 0.21 + 0.2);
    EXPECT_EQ(cc().stackCards.size(), dealt + 10);
    // The key is removed, not set to 0; the third load below shows that nothing is paid from it
    // again.
    EXPECT_FALSE(platform::Prefs::HasKey(GameController::kPendingVideoCards));
    platform::LoadScene("Game");
    Frame();
    Advance(1.5 + 10 * 0.21 + 0.2);
    EXPECT_EQ(cc().stackCards.size(), dealt) << "paid once";
}

TEST_F(VideoOffers, ThePickGivesThreeMorePicksOnceAfterAWatchedVideo) {
    OpenPickAndUseItsPicks();
    WatchToTheEnd();
    EXPECT_EQ(pick().rewardNum, 3);
    EXPECT_EQ(pick().SelectRewardTxt->text, "SELECT REWARD (3)");
    EXPECT_FALSE(pick().buttonGetAllAds->activeSelf());
    Record r = Seen();
    // The first and last entries are the offer's own; the ad's events lie between them and are
    // left unchecked here.
    EXPECT_EQ(r.analytics.front(), "AdsRewaredMoreRewardClick");
    EXPECT_EQ(r.analytics.back(), "AdsRewaredMoreRewardSuccess");
    ads().RewardedVideoAdClosedEvent();
    EXPECT_EQ(pick().rewardNum, 3);
}

TEST_F(VideoOffers, ThePickGivesNothingAfterAnEarlyClose) {
    OpenPickAndUseItsPicks();
    net().panel->ClickSkip();
    Frame();
    EXPECT_EQ(pick().rewardNum, 0);
    // The offer stays open after an early close, whereas a watched video hides its button.
    EXPECT_TRUE(pick().buttonGetAllAds->activeSelf());
    EXPECT_FALSE(Has(Seen().analytics, "AdsRewaredMoreRewardSuccess"));
}

TEST_F(VideoOffers, PicksEarnedAfterThePickWasLeftGoStraightToTheRecord) {
    OpenPickAndUseItsPicks();
    platform::LoadScene("Home");
    Frame();
    // Taken after the switch to Home, so whatever the first three picks changed is already in it
    // and the difference shows the video's payout alone.
    const std::vector<int32_t> before = Counters();
    WatchToTheEnd();
    const std::vector<int32_t> after = Counters();
    // Which rewards come is not fixed here, so the test asks that something changed and that no
    // counter fell.
    EXPECT_NE(after, before);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_GE(after[i], before[i]);
    EXPECT_TRUE(Has(Seen().analytics, "AdsRewaredMoreRewardSuccess"));
    ads().RewardedVideoAdClosedEvent();
    EXPECT_EQ(Counters(), after);
}

TEST_F(VideoOffers, TheNoVideoNoticeOpensInHomeToo) {
    platform::LoadScene("Home");
    Frame();
    ASSERT_TRUE(NoAdsController::HasInstance());
    EventManager::CallEvent(GameEvent::ShowAdsRewardFaild);
    // Asks for the whole chain of parents to be active too; a popup switched on under a hidden
    // parent would fail.
    EXPECT_TRUE(NoAdsController::Instance()->popupNoAds->activeInHierarchy());
}

}  // namespace
}  // namespace nebrix::testing

namespace nebrix::testing {
namespace {

TEST_F(VideoOffers, KeysUnderAnAdReachOnlyTheAd) {
    StartLevel({{.number = 6}}, {{.number = 5}}, player().level);  // the 6 fits the waste's 5
    const auto waste = Waste();
    AskForTenCards();
    for (int i = 0; i < 2; ++i) {  // focus, then play, if the keys reached the table
        engine().PostKeyDown(platform::Key::Enter);
        Frame();
        Frame();
    }
    EXPECT_EQ(Waste(), waste);
    EXPECT_EQ(ads().OnScreen(), AdsManager::Screen::RewardedVideo);
    engine().PostKeyDown(platform::Key::Escape);  // leaves the video early
    Frame();
    Frame();
    EXPECT_EQ(ads().OnScreen(), AdsManager::Screen::None);
    EXPECT_FALSE(Has(Seen().analytics, "AdsRewardMoreCardSuccess"));

    Advance(1);
    AskForTenCards();
    // 15.2 s is past the video's end, so this close earns the reward, while the Escape above came
    // too early to earn one.
    Advance(15.2);
    engine().PostKeyDown(platform::Key::Enter);  // closes the finished video
    Frame();
    Frame();
    EXPECT_EQ(ads().OnScreen(), AdsManager::Screen::None);
    EXPECT_TRUE(Has(Seen().analytics, "AdsRewardMoreCardSuccess"));
}

}  // namespace
}  // namespace nebrix::testing
