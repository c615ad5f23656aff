/*
 * Checks when an interstitial may appear and what happens to game time and the interval while an
 * ad is open. Boot loads both kinds of ad first; the tests then adjust the manager's counters
 * directly, request an ad, step frames and read the panel and the event log. Simulated seconds
 * keep running for ads while timeScale is 0, which is why Advance can reach the closing time of a
 * frozen game's ad.
 */
#include "ads/AdsWorld.h"

namespace nebrix::testing {
namespace {

class InterstitialPacing : public AdsWorld {};

TEST_F(InterstitialPacing, TheFirstLevelAfterLaunchShowsOneAtItsStartAndFreezesTime) {
    Boot(2);
    // The one-card layout must be in place before the scene loads the level.
    platform::Resources::Override("Level/Level2", LayoutJson({{.number = 9}}, {{.number = 5}}));
    platform::LoadScene("Game");
    Frame();
    Frame();
    Record r = Seen();
    EXPECT_EQ(r.analytics,
              (std::vector<std::string>{"AdsInterShow", "AdsTotal", "AdsInterSuccess"}));
    EXPECT_TRUE(Has(r.logs, "[AdsManager] I got InterstitialAdOpenedEvent"));
    EXPECT_TRUE(net().panel->IsShowing());
    EXPECT_EQ(ads().OnScreen(), AdsManager::Screen::Interstitial);
    // The panel covers the table: the level's clock waits under it.
    EXPECT_EQ(platform::Time::timeScale, 0.f);
    // Four seconds pass without moving timePlay. The next 1.1 make 5.1, just over the 5 needed to
    // close, and only the 1.05 after closing count as play, giving 1.
    Advance(4);
    EXPECT_EQ(GameController::Instance()->timePlay, 0);
    EXPECT_FALSE(net().panel->CanClose()) << "closable after 5 seconds";
    Advance(1.1);
    ASSERT_TRUE(net().panel->CanClose());
    net().panel->ClickClose();
    Frame();
    EXPECT_FALSE(net().panel->IsShowing());
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    EXPECT_TRUE(Has(Seen().logs, "[AdsManager] I got InterstitialAdClosedEvent"));
    Advance(1.05);
    EXPECT_EQ(GameController::Instance()->timePlay, 1);
}

// One row of the rule table: the state to set up, followed by the expected outcome. sinceLast is
// the value given to the interval counter, in seconds.
struct PacingCase {
    const char* name;
    int level;
    bool loaded;
    int clicks;
    float sinceLast;
    bool remote;
    bool shows;
    bool logsNotLoaded;
};

class PacingRules : public AdsWorld, public ::testing::WithParamInterface<PacingCase> {};

// The tests in their order: ready, level and clicks (logged), then interval and switch (silent).
TEST_P(PacingRules, DecideWhetherTheInterstitialShows) {
    const PacingCase& c = GetParam();
    // Has to precede Boot, which performs the loads; a fill of 0 leaves no interstitial ready.
    platform::Settings::Set("adInterstitialFillPercent", c.loaded ? 100 : 0);
    Boot(c.level);
    ads().totalClick = c.clicks;
    ads().timeShowAdsCountDown = c.sinceLast;
    ads().canGetAdsFromRemote = c.remote;
    Frame();
    // Drops whatever the setup logged, so the record below holds only the request's own events.
    Seen();
    int success = 0, failure = 0;
    ads().ShowInterAds([&] { ++success; }, [&] { ++failure; });
    Frame();
    Frame();
    Record r = Seen();
    EXPECT_EQ(net().panel->IsShowing(), c.shows);
    EXPECT_EQ(success, c.shows ? 1 : 0);
    // A refusal is not a failure: when a rule blocks the ad, neither action runs.
    EXPECT_EQ(failure, 0);
    EXPECT_EQ(Has(r.logs, "Inter ads chua load dc"), c.logsNotLoaded);
    EXPECT_EQ(Has(r.analytics, "AdsInterShow"), c.shows);
}

// Each refused row breaks a single rule and satisfies the rest, so its result points at that rule.
// Clicks are tested on both sides of the limit, 10 passing and 11 not, and 60 seconds falls short
// of the 150-second interval.
INSTANTIATE_TEST_SUITE_P(
    Cases, PacingRules,
    ::testing::Values(PacingCase{"allowed", 2, true, 0, 150, true, true, false},
                      PacingCase{"level_below_minimum", 1, true, 0, 150, true, false, true},
                      PacingCase{"not_loaded", 5, false, 0, 150, true, false, true},
                      PacingCase{"ten_clicks_still_allowed", 5, true, 10, 150, true, true, false},
                      PacingCase{"eleven_clicks", 5, true, 11, 150, true, false, true},
                      PacingCase{"interval_not_over", 5, true, 0, 60, true, false, false},
                      PacingCase{"remote_switch_off", 5, true, 0, 150, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InterstitialPacing, ALevelSixtySecondsAfterOneWithANinetySecondIntervalShowsNone) {
    Boot(3);
    ads().timeBetweenShowAds = 90;
    ads().ShowInterAds([] {}, [] {});
    Frame();
    Frame();
    net().CloseAd();
    Frame();
    // 60 of the 90 seconds have gone, so the request is refused; the later 30.1 bring the total to
    // 90.1 and open the gate again.
    Advance(60);
    EXPECT_FALSE(ads().canShowAds);
    Seen();
    // Both actions raise the same counter, so 0 shows that neither ran.
    int runs = 0;
    ads().ShowInterAds([&] { ++runs; }, [&] { ++runs; });
    Frame();
    EXPECT_FALSE(net().panel->IsShowing());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Seen().analytics.empty());
    Advance(30.1);
    EXPECT_TRUE(ads().canShowAds);
}

TEST_F(InterstitialPacing, TheCountdownStandsStillWhileAnAdIsOpen) {
    Boot(2);
    const float before = ads().timeShowAdsCountDown;
    RequestVideo();
    Frame();
    Frame();
    ASSERT_EQ(ads().OnScreen(), AdsManager::Screen::RewardedVideo);
    const float opened = ads().timeShowAdsCountDown;
    Advance(10);
    // Exact equality is intended: the counter is not touched at all during these 10 seconds. After
    // the close it gains the 2 seconds that follow, within a small tolerance for the frames around
    // it.
    EXPECT_EQ(ads().timeShowAdsCountDown, opened);
    EXPECT_LT(opened - before, 0.1f);
    net().CloseAd();
    Frame();
    Advance(2);
    EXPECT_NEAR(ads().timeShowAdsCountDown, opened + 2, 0.05);
}

TEST_F(InterstitialPacing, ResetTimeShowAdsRestartsTheInterval) {
    Boot(2);
    ads().ResetTimeShowAds();
    EXPECT_FALSE(ads().canShowAds);
    EXPECT_EQ(ads().timeShowAdsCountDown, 0.f);
    // Stops one second short of the default 150, then crosses it at 150.1.
    Advance(149);
    EXPECT_FALSE(ads().canShowAds);
    Advance(1.1);
    EXPECT_TRUE(ads().canShowAds);
}

TEST_F(InterstitialPacing, AClickCountsAndEndsInterstitialsAfterTheEleventh) {
    Boot(2);
    for (int i = 0; i < 11; ++i) {
        // Fills the interval by hand so that only the click count can stop the ad. The eleventh
        // pass shows its ad with totalClick at 10, and the click on it makes 11.
        ads().timeShowAdsCountDown = 150;
        Advance(1);  // the next one loads
        ads().ShowInterAds([] {}, [] {});
        Frame();
        Frame();
        ASSERT_TRUE(net().panel->IsShowing()) << "interstitial " << i + 1;
        net().panel->ClickPromotion();
        Frame();
        net().CloseAd();
        Frame();
    }
    EXPECT_EQ(ads().totalClick, 11);
    // The interval is satisfied and an ad has had time to load, leaving the 11 clicks as the
    // reason for the refusal.
    ads().timeShowAdsCountDown = 150;
    Advance(1);
    Seen();
    ads().ShowInterAds([] {}, [] {});
    Frame();
    EXPECT_FALSE(net().panel->IsShowing());
    EXPECT_TRUE(Has(Seen().logs, "Inter ads chua load dc"));
}

}  // namespace
}  // namespace nebrix::testing

namespace nebrix::testing {
namespace {

// A window that draws on demand sleeps until the engine's next event; under a frozen game the
// ad's countdown still has to wake it.
TEST_F(InterstitialPacing, AnOpenAdKeepsTheEngineWakingWhileGameTimeIsFrozen) {
    Boot(2);
    ads().ShowInterAds([] {}, [] {});
    Frame();
    Frame();
    ASSERT_EQ(platform::Time::timeScale, 0.f);
    // Above 0 means the engine may sleep between countdown changes instead of drawing constantly;
    // at most 1 means no change is missed.
    const double next = engine().TimeToNextEvent();
    EXPECT_GT(next, 0);
    EXPECT_LE(next, 1.0) << "the countdown changes every second";
    // Gets past the 5-second closing limit before the interstitial makes way for the video.
    Advance(5.1);
    net().CloseAd();
    Frame();
    RequestVideo();
    Frame();
    EXPECT_EQ(engine().TimeToNextEvent(), 0) << "a playing video moves its bar every frame";
}

}  // namespace
}  // namespace nebrix::testing
