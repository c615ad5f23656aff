/*
 * Drives the ad services through failed loads, failed shows, silent networks and bad keys on
 * simulated time. The tests set up a fault, advance the clock or step a frame, then check the
 * callbacks, the time scale and the drained event log. Settings that shape the services are
 * written before BuildPersistentServices or Boot.
 */
#include "ads/AdsWorld.h"

#include <cstdint>

namespace nebrix::testing {
namespace {

class AdFaults : public AdsWorld {
protected:
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(AdFaults, FourLoadFailuresInARowTryThreeReloadsAndNoFourth) {
    platform::Settings::Set("adInterstitialFillPercent", 0);
    RegisterAllScenes();
    BuildPersistentServices();
    // First load at 0.1 s; each failure answers 0.5 s later and retries 30 s after that.
    std::vector<std::string> failures;
    // Seen empties the event log, so the names are gathered here across calls and the sizes below
    // are running totals.
    auto run = [&](double seconds) {
        Advance(seconds);
        for (auto& name : Seen().analytics) failures.push_back(name);
    };
    run(0.7);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(ads().totalLoadFaild, 1);
    run(30.6);
    EXPECT_EQ(failures.size(), 2u);
    // The clock now passes from 31.3 s to 92.5 s. By the timing above, the third failure falls at
    // 61.6 s and the fourth at 92.1 s, so both land in this one step.
    run(61.2);
    EXPECT_EQ(failures.size(), 4u);
    EXPECT_EQ(ads().totalLoadFaild, 4);
    run(120);
    EXPECT_EQ(failures.size(), 4u) << "the fourth failure triggers no reload";
    EXPECT_EQ(Count(failures, "AdsInterLoadFaild"), 4);
    EXPECT_EQ(net().InterstitialStock(), HouseAdNetwork::Stock::Idle);
}

TEST_F(AdFaults, AReadyInterstitialSetsTheFailureCountBackToZero) {
    RegisterAllScenes();
    BuildPersistentServices();
    // Set after the services exist but before the first load at 0.1 s, so that load already fails.
    net().FailNextLoads(2);
    Advance(0.7);
    EXPECT_EQ(ads().totalLoadFaild, 1);
    // Brings the clock to 61.9 s, past the 61.6 s at which a second retry would have answered.
    Advance(61.2);
    EXPECT_EQ(ads().totalLoadFaild, 0);
    EXPECT_TRUE(ads().CheckAdsInterLoaded());
    EXPECT_TRUE(Has(Seen().logs, "[AdsManager] I got InterstitialAdReadyEvent"));
}

// The exact analytics list also fixes the order: the show is reported before its failure. Boot has
// already drained the log, so nothing earlier mixes in.
TEST_F(AdFaults, AnInterstitialShowFailureRunsItsFailureActionAndUnfreezes) {
    Boot(4);
    net().FailNextShow();
    int success = 0, failure = 0;
    ads().ShowInterAds([&] { ++success; }, [&] { ++failure; });
    Frame();
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    Record r = Seen();
    EXPECT_EQ(r.analytics, (std::vector<std::string>{"AdsInterShow", "AdsInterFaild"}));
    EXPECT_TRUE(Has(r.logs, "I got InterstitialAdShowFailedEvent, code :  520, description : "));
}

TEST_F(AdFaults, AVideoThatNeverClosesIsEndedByTheWatchdogAsAFailure) {
    Boot(1);
    RequestVideo();
    Advance(5);
    // Five seconds into a 15-second video the game must be frozen, or the later return to 1 would
    // prove nothing.
    ASSERT_EQ(platform::Time::timeScale, 0.f);
    // A network that stops answering: the panel stays, no notification comes.
    net().RemoveListener(&ads());
    Advance(ads().watchdogSeconds);
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(paid_, 0);
    EXPECT_EQ(ads().OnScreen(), AdsManager::Screen::None);
    // Its late close changes nothing.
    ads().RewardedVideoAdClosedEvent();
    EXPECT_EQ(paid_ + failed_, 1);
}

TEST_F(AdFaults, AWatchedVideoThatNeverClosesIsPaidByTheWatchdogOnce) {
    Boot(1);
    RequestVideo();
    // Just past the 15-second end, so the reward is earned while the panel is still open. That is
    // what makes the watchdog pay here, where the unfinished video above counted as failed.
    Advance(15.2);
    ASSERT_TRUE(ads().isRewardVideoWatchSuccess);
    Advance(ads().watchdogSeconds);
    EXPECT_EQ(paid_, 1);
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    net().panel->ClickClose();  // the player finally closes it
    Frame();
    EXPECT_EQ(paid_, 1);
    EXPECT_EQ(failed_, 0);
}

TEST_F(AdFaults, AnInvalidApplicationKeyServesNoAdsAndSaysWhy) {
    // Covers both letter cases, then seven and nine characters, then eight characters that include
    // some outside the hexadecimal set.
    const std::pair<std::string, bool> keys[] = {{"4e6b7231", true},  {"ABCDEF09", true},
                                                 {"4e6b723", false},  {"4e6b72311", false},
                                                 {"4e6b723g", false}, {"local-ad", false}};
    for (const auto& [key, valid] : keys)
        EXPECT_EQ(HouseAdNetwork::IsValidAppKey(key), valid) << key;

    platform::Settings::Set("adAppKey", "not-hex!");
    RegisterAllScenes();
    BuildPersistentServices();
    Advance(2);
    EXPECT_FALSE(ads().CheckAdsRewardLoaded());
    EXPECT_FALSE(ads().CheckAdsInterLoaded());
    // One record serves both checks, because a second Seen would come back without these lines.
    Record r = Seen();
    EXPECT_TRUE(Has(r.logs, "adAppKey must be 8 hexadecimal characters"));
    EXPECT_FALSE(Has(r.logs, "not-hex!")) << "the key stays out of the log";
}

// The network's draws follow the run's seed without moving the game's own draws.
TEST_F(AdFaults, ASeededRunRepeatsItsAdsExactly) {
    platform::Settings::Set("adInterstitialFillPercent", 50);
    platform::Settings::Set("adRewardedFillPercent", 50);
    auto run = [&](uint64_t seed) {
        platform::Engine engine;
        // Seeding comes before the services are built, so anything they draw while starting up is
        // repeatable as well.
        platform::Random::Seed(seed);
        RegisterAllScenes();
        BuildPersistentServices();
        std::vector<std::string> lines;
        for (int i = 0; i < 6; ++i) {
            engine.Advance(31);
            for (auto& e : platform::EventLog::Drain())
                if (e["type"] == "log") lines.push_back(e["text"]);
        }
        // Taken after 186 seconds of ad activity and compared below with the first draw of a
        // freshly seeded generator. The two match only if the ads took nothing from the game's
        // sequence.
        const uint64_t gameDraw = platform::Random::Next();
        lines.push_back(std::to_string(gameDraw));
        return lines;
    };
    const auto first = run(7);
    EXPECT_EQ(run(7), first);
    platform::Random::Seed(7);
    EXPECT_EQ(first.back(), std::to_string(platform::Random::Next()));
}

}  // namespace
}  // namespace nebrix::testing
