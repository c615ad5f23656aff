/*
 * Opens the ad manager to automation from two sides. The "ads" section gives a snapshot of its
 * counters, flags and loaded ads, built afresh from the singleton through a const reference each
 * time the builder runs. The described values and operations work on one particular manager
 * instead, and the operations call its own methods, so a script drives the same code path as any
 * other caller. A field that should appear in both places has to be added to both lists by hand.
 */
#include "ads/AdsManager.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/StateSections.h"

namespace nebrix {

namespace {

// There is no default label, so a compiler can warn when a new Screen value is left out. None, and
// a value outside the enum, fall through to the final return.
const char* ScreenName(AdsManager::Screen s) {
    switch (s) {
        case AdsManager::Screen::Interstitial:
            return "interstitial";
        case AdsManager::Screen::RewardedVideo:
            return "rewardedVideo";
        case AdsManager::Screen::None:
            break;
    }
    return "none";
}

}  // namespace

void RegisterAdsSection() {
    platform::StateSections::AddSection(60, "ads", []() -> std::optional<nlohmann::ordered_json> {
        // This test must come before Instance() is dereferenced. Without a manager the builder
        // returns no value, not a section filled with defaults.
        if (!AdsManager::HasInstance()) return std::nullopt;
        const AdsManager& m = *AdsManager::Instance();
        // The ordered JSON type keeps the keys in the order written here. The callbacks cannot be
        // written as JSON, so each pending flag only tells whether a success callback is currently
        // set.
        return nlohmann::ordered_json{
            {"timeBetweenShowAds", m.timeBetweenShowAds},
            {"timeShowAdsCountDown", m.timeShowAdsCountDown},
            {"canShowAds", m.canShowAds},
            {"levelShowAds", m.levelShowAds},
            {"canGetAdsFromRemote", m.canGetAdsFromRemote},
            {"totalLoadFaild", m.totalLoadFaild},
            {"totalClick", m.totalClick},
            {"totalClickReward", m.totalClickReward},
            {"isRewardVideoWatchSuccess", m.isRewardVideoWatchSuccess},
            {"rewardPending", static_cast<bool>(m.callBackShowRewardSuccess)},
            {"interPending", static_cast<bool>(m.callBackShowInterSuccess)},
            {"onScreen", ScreenName(m.OnScreen())},
            {"interLoaded", m.CheckAdsInterLoaded()},
            {"rewardLoaded", m.CheckAdsRewardLoaded()}};
    });
}

void AdsManager::Describe(platform::Describer& d) {
    d.Value("timeBetweenShowAds", timeBetweenShowAds);
    d.Value("timeShowAdsCountDown", timeShowAdsCountDown);
    d.Value("canShowAds", canShowAds);
    d.Value("levelShowAds", levelShowAds);
    d.Value("canGetAdsFromRemote", canGetAdsFromRemote);
    d.Value("totalLoadFaild", totalLoadFaild);
    d.Value("totalClick", totalClick);
    d.Value("totalClickReward", totalClickReward);
    d.Value("isRewardVideoWatchSuccess", isRewardVideoWatchSuccess);
    // Scripts ask for ads the way the game does, with outcome actions that only log.
    d.Op("ShowInterAds", [this] {
        ShowInterAds([] { platform::Debug::Log("automation: interstitial shown"); },
                     [] { platform::Debug::Log("automation: interstitial failed"); });
    });
    d.Op("ShowRewardVideoAds", [this] {
        ShowRewardVideoAds([] { platform::Debug::Log("automation: rewarded video paid"); },
                           [] { platform::Debug::Log("automation: rewarded video failed"); });
    });
    d.Op("ResetTimeShowAds", [this] { ResetTimeShowAds(); });
    // The explicit Operation form is used where a script needs an answer: it receives the
    // arguments and returns JSON, while the plain lambdas above return nothing.
    d.Op("CheckAdsRewardLoaded", platform::Operation([this](const platform::CallArgs&) {
             return nlohmann::json(CheckAdsRewardLoaded());
         }));
    d.Op("CheckAdsInterLoaded", platform::Operation([this](const platform::CallArgs&) {
             return nlohmann::json(CheckAdsInterLoaded());
         }));
    // The three values remote configuration sets, for scripts that stand in for it.
    d.Op("SetRemoteValues", platform::Operation([this](const platform::CallArgs& a) {
             // Arguments go by position: (true, 30, 5) allows remote ads, sets the time between
             // ads to 30 and the level to 5. A countdown already running in timeShowAdsCountDown
             // is not changed here.
             canGetAdsFromRemote = a.Bool(0);
             timeBetweenShowAds = a.Int(1);
             levelShowAds = a.Int(2);
             return nlohmann::json();
         }));
}

}  // namespace nebrix
