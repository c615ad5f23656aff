/*
 * Plays rewarded videos in a booted game and checks when the reward and failure actions run. A
 * test asks for a video, then drives it by time and clicks on the network's panel or by calling
 * the ads manager's callbacks by hand. The outcome is read from paid_ and failed_, the time scale,
 * and the logs and analytics that Seen hands over and forgets. The last test needs no boot: it
 * builds one button object and feeds it placement names.
 */
#include "ads/AdsWorld.h"

#include "ads/RewardedAdsButton.h"
#include "foundation/EventManager.h"

namespace nebrix::testing {
namespace {

class RewardedVideo : public AdsWorld {
protected:
    // Gives -1 when there is no quest target. With no target before and after a request, the check
    // compares -1 with 0 and fails, so it can't pass for want of quests.
    int Quest() {
        auto& quests = PlayerData::Instance()->player.questTarget;
        return quests ? quests->watchVideoReward : -1;
    }
};

TEST_F(RewardedVideo, AWatchedVideoPaysOnceAtItsCloseWithItsEventsInOrder) {
    Boot(1);
    const int quest = Quest();
    RequestVideo();
    EXPECT_EQ(Quest(), quest + 1) << "the quest counts the request";
    Frame();
    EXPECT_EQ(platform::Time::timeScale, 0.f);
    // At 14 s the countdown stands at 1; the next 1.2 s bring the total to 15.2, past the video's
    // end, which sets the success flag but pays nothing.
    Advance(14);
    EXPECT_EQ(paid_, 0);
    EXPECT_EQ(net().panel->countdownTxt->text, "REWARD IN 1");
    Advance(1.2);
    EXPECT_TRUE(ads().isRewardVideoWatchSuccess);
    EXPECT_EQ(paid_, 0) << "the reward waits for the close";
    EXPECT_EQ(platform::Time::timeScale, 0.f) << "the panel still covers the table";
    net().panel->ClickClose();
    Frame();
    EXPECT_EQ(paid_, 1);
    EXPECT_EQ(failed_, 0);
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    EXPECT_FALSE(ads().isRewardVideoWatchSuccess);
    Record r = Seen();
    EXPECT_EQ(r.analytics,
              (std::vector<std::string>{"AdsRewardClick", "AdsRewardSuccess", "AdsTotal"}));
    EXPECT_TRUE(Has(r.logs, "[AdsManager] I got RewardedVideoAdStartedEvent"));
    EXPECT_TRUE(Has(r.logs, "I got RewardedVideoAvailabilityChangedEvent, value = False"));
    // A second close from a confused network pays nothing more.
    ads().RewardedVideoAdClosedEvent();
    EXPECT_EQ(paid_, 1);
    // The next video loads by itself.
    Advance(0.6);
    EXPECT_TRUE(ads().CheckAdsRewardLoaded());
}

TEST_F(RewardedVideo, ClosingBeforeTheEndRunsNeitherActionAndLogsNoAnalytics) {
    Boot(1);
    RequestVideo();
    Advance(8);
    // Drops the records so far, the request's click event among them, so the later check for no
    // analytics covers the skip alone.
    Seen();
    net().panel->ClickSkip();
    Frame();
    EXPECT_EQ(paid_, 0);
    EXPECT_EQ(failed_, 0);
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    EXPECT_TRUE(Seen().analytics.empty());
    // 8 + 20 s is well past a full video, so a countdown still running after the skip would show
    // up as a payment.
    Advance(20);
    EXPECT_EQ(paid_, 0);
}

TEST_F(RewardedVideo, AnEndWithoutARewardNotificationStillCountsAsEarned) {
    Boot(1);
    RequestVideo();
    ads().RewardedVideoAdOpenedEvent();
    ads().RewardedVideoAdEndedEvent();
    // No frame runs before paid_ is read, so the reward has to be paid by the time this callback
    // returns.
    ads().RewardedVideoAdClosedEvent();
    EXPECT_EQ(paid_, 1);
}

TEST_F(RewardedVideo, ARewardThatArrivesAfterTheClosePaysOnce) {
    Boot(1);
    RequestVideo();
    ads().RewardedVideoAdOpenedEvent();
    ads().RewardedVideoAdClosedEvent();
    // A close with neither an end nor a reward pays nothing yet, but the request's action must be
    // kept, because the late reward below still runs it.
    EXPECT_EQ(paid_, 0);
    ads().RewardedVideoAdRewardedEvent({"DefaultRewardedVideo", "Reward", 1});
    EXPECT_EQ(paid_, 1);
    ads().RewardedVideoAdRewardedEvent({"DefaultRewardedVideo", "Reward", 1});
    ads().RewardedVideoAdClosedEvent();
    EXPECT_EQ(paid_, 1);
}

TEST_F(RewardedVideo, NoVideoRaisesTheNoticeAndRunsNoAction) {
    platform::Settings::Set("adRewardedFillPercent", 0);
    Boot(1);
    PlayLevel();
    Seen();
    RequestVideo();
    Frame();
    EXPECT_EQ(paid_ + failed_, 0);
    EXPECT_TRUE(NoAdsController::Instance()->popupNoAds->activeSelf());
    Record r = Seen();
    EXPECT_TRUE(Has(r.logs, "!CheckAdsRewardLoaded() OR totalClickReward>10"));
    EXPECT_TRUE(r.analytics.empty());
    NoAdsController::Instance()->ClickButtonOk();
    EXPECT_FALSE(NoAdsController::Instance()->popupNoAds->activeSelf());
}

TEST_F(RewardedVideo, AShowFailureRunsTheFailureActionAndRaisesTheNotice) {
    Boot(1);
    PlayLevel();
    net().FailNextShow();
    RequestVideo();
    Frame();
    // Unlike a request that finds no video, where neither action runs, a failed show runs the
    // failure action as well as raising the notice.
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(paid_, 0);
    EXPECT_TRUE(NoAdsController::Instance()->popupNoAds->activeSelf());
    EXPECT_TRUE(Has(Seen().logs, "I got RewardedVideoAdShowFailedEvent, code :  520"));
    EXPECT_EQ(platform::Time::timeScale, 1.f);
}

TEST_F(RewardedVideo, TheEleventhClickStillCountsAndTheNextRequestIsRefused) {
    Boot(1);
    for (int i = 0; i < 11; ++i) {
        // Gives the next video time to load after the previous close.
        Advance(0.6);
        RequestVideo();
        Frame();
        ASSERT_EQ(ads().OnScreen(), AdsManager::Screen::RewardedVideo) << "video " << i + 1;
        net().panel->ClickPromotion();
        WatchToTheEnd();
    }
    // The limit is "more than 10". Before the eleventh request the count is 10, which passes; that
    // video's click makes it 11, and the twelfth request is refused.
    EXPECT_EQ(ads().totalClickReward, 11);
    EXPECT_EQ(paid_, 11);
    Advance(0.6);
    // Shows that a video is ready, so the refusal below comes from the click count.
    ASSERT_TRUE(ads().CheckAdsRewardLoaded());
    int notices = 0;
    EventManager::AddListener(GameEvent::ShowAdsRewardFaild, {this, "count", [&] { ++notices; }});
    RequestVideo();
    Frame();
    // The listener holds a reference to the local notices, so it must go before the test returns.
    // Owner and name are enough to find it; the callback here is empty.
    EventManager::RemoveListener(GameEvent::ShowAdsRewardFaild, {this, "count", {}});
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(ads().OnScreen(), AdsManager::Screen::None);
    EXPECT_EQ(paid_ + failed_, 11);
}

TEST_F(RewardedVideo, ARequestWhileAVideoPlaysIsRefusedAndTheFirstStillPays) {
    Boot(1);
    RequestVideo();
    Frame();
    int second = 0;
    // Both actions raise the same counter, so zero at the end means neither of them ran.
    ads().ShowRewardVideoAds([&] { ++second; }, [&] { ++second; });
    WatchToTheEnd();
    EXPECT_EQ(paid_, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace nebrix::testing

namespace nebrix::testing {
namespace {

TEST_F(RewardedVideo, ThePlacementButtonOpensOnlyForItsOwnPlacement) {
    platform::Settings::Set("rewardedAdsGameId", "3917452");
    platform::GameObject* obj = platform::CreateObject("ButtonVideo");
    auto* button = obj->AddComponent<platform::Button>();
    // Starts locked, so that the change made by the right placement can be seen.
    button->interactable = false;
    auto* ads = obj->AddComponent<RewardedAdsButton>();
    Frame();
    EXPECT_EQ(ads->gameId, "3917452");
    ASSERT_EQ(button->onClick.size(), 1u);
    ads->OnPlacementReady("interstitial");
    EXPECT_FALSE(button->interactable);
    ads->OnPlacementReady("rewardedVideo");
    EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace nebrix::testing
