/*
 * Plays ads in a booted world and counts the "TopWatchAds" statistics that reach the fake backend:
 * one for a video watched to the end, one for a shown interstitial, none for a skipped video.
 */
#include "online/BackendManager.h"
#include "ads/AdsWorld.h"
#include "support/FakeGameBackend.h"

#include "platform/Resources.h"

namespace nebrix::testing {
namespace {

class WatchAdsStatistic : public AdsWorld {
protected:
    // Counts from the start of the test, so the expected totals run 0, 1, 2. Other statistics are
    // passed over.
    int Sent() {
        int n = 0;
        for (const auto& c : backend_.Calls("UpdatePlayerStatistics"))
            if (c.body["statistics"][0]["statisticName"] == "TopWatchAds") {
                EXPECT_EQ(c.body["statistics"][0]["value"], 1);
                ++n;
            }
        return n;
    }
    FakeGameBackend backend_;
};

TEST_F(WatchAdsStatistic, CountsAnEarnedVideoAndAShownInterstitialButNotASkippedVideo) {
    Boot(2);
    ASSERT_TRUE(BackendManager::IsSignedIn());
    RequestVideo();
    Advance(8);
    net().panel->ClickSkip();
    Frame();
    EXPECT_EQ(Sent(), 0);

    Advance(1);
    RequestVideo();
    WatchToTheEnd();
    Frame();
    EXPECT_EQ(Sent(), 1);

    platform::Resources::Override("Level/Level2", LayoutJson({{.number = 9}}, {{.number = 5}}));
    platform::LoadScene("Game");
    Frame();
    Frame();
    Frame();
    ASSERT_TRUE(net().panel->IsShowing());
    EXPECT_EQ(Sent(), 2);
}

}  // namespace
}  // namespace nebrix::testing
