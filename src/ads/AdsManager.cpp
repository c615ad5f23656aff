/*
 * Asks the ad network for interstitials and rewarded videos, and turns its notifications into
 * outcome actions, analytics events and a stopped or running time scale. A show request stores the
 * caller's two actions in slots before calling the network; a later notification drops one and
 * runs the other. The open notification records the screen and its time, a close or failure clears
 * the screen, and Update measures the open time against the watchdog limit. OnEnable must find the
 * network before Start, which otherwise only logs that ads are refused.
 */
#include "ads/AdsManager.h"

#include "foundation/EventManager.h"
#include "foundation/Extension.h"
#include "online/AnalystManager.h"
#include "online/BackendManager.h"
#include "online/RemoteConfigController.h"
#include "player/PlayerData.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Time.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace nebrix {

using platform::Time;

namespace {

// Runs an outcome action once: the slot is emptied first, so an action that asks for another ad
// (or a network that answers twice) can never run the same payment again.
void RunOnce(AdsManager::Action& slot) {
    AdsManager::Action action = std::move(slot);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    slot = nullptr;
    if (action) action();
}

}  // namespace

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    if (IsDuplicate()) return;
    KeepAcrossScenes();
    totalLoadFaild = 0;
    totalClick = 0;
    totalClickReward = 0;
    // The floor of 10 seconds stops a tiny setting from ending ads at once: 3 becomes 10, while 60
    // stays 60.
    watchdogSeconds =
        static_cast<float>(std::max(10, platform::Settings::GetInt("adWatchdogSeconds", 180)));
    // The remote values arrive through this while the manager lives.
    RemoteConfigController::AdTarget().apply = [](bool canShow, int interval, int level) {
        // The lambda captures nothing and looks the manager up on each call, so values arriving
        // when there is no manager are ignored.
        if (!HasInstance()) return;
        AdsManager* ads = Instance();
        ads->timeBetweenShowAds = interval;
        ads->canGetAdsFromRemote = canShow;
        ads->levelShowAds = level;
    };
}

void AdsManager::OnEnable() {
    if (IsDuplicate()) return;
    network_ = platform::AdMediation::Current();
    if (!network_) return;
    network_->AddListener(this);
    network_->SetAdaptersDebug(true);
}

void AdsManager::OnDisable() {
    // This undoes the AddListener in OnEnable, so the network doesn't keep notifying a disabled
    // manager.
    if (network_) network_->RemoveListener(this);
    network_ = nullptr;
}

void AdsManager::OnDestroy() {
    // A manager that goes while its ad is open must not leave the game frozen.
    if (screen_ != Screen::None) {
        screen_ = Screen::None;
        Time::timeScale = 1;
    }
    // A duplicate leaves the target alone, because the hook in it was installed by the manager
    // that is still in use.
    if (!IsDuplicate()) RemoteConfigController::AdTarget() = {};
    Singleton<AdsManager>::OnDestroy();
}

void AdsManager::Start() {
    if (IsDuplicate()) return;
    if (!network_) {
        Log("no ad network in this run; ads are refused");
        return;
    }
    network_->ValidateIntegration();
    network_->Init(platform::Settings::GetString("adAppKey"));
    network_->ShouldTrackNetworkState(true);
    StartRoutine(IELoadFirstInterstitial());
}

platform::Routine AdsManager::IELoadFirstInterstitial() {
    co_await platform::Wait(0.1f);
    LoadInterstitial();
}

void AdsManager::Update() {
    timeShowAdsCountDown += Time::deltaTime;
    // The counter runs upwards despite its name: with an interval of 150, ads become allowed once
    // it reaches 150.
    canShowAds = timeShowAdsCountDown >= static_cast<float>(timeBetweenShowAds);
    // Unscaled time is needed here because Opened sets the time scale to 0 while the ad is up.
    if (screen_ != Screen::None && Time::unscaledTime - openedAt_ >= watchdogSeconds) Watchdog();
}

double AdsManager::NextUnscaledDeadline() const {
    if (screen_ == Screen::None) return std::numeric_limits<double>::infinity();
    // An ad opened at 100 with a limit of 180 gives 30 when the unscaled clock reads 250; an
    // overdue one gives 0, not a negative wait.
    return std::max(0.0, openedAt_ + watchdogSeconds - Time::unscaledTime);
}

double AdsManager::NextDeadline() const {
    if (canShowAds) return std::numeric_limits<double>::infinity();
    // With an interval of 150 and the counter at 100, 50 seconds remain. Once showing is allowed
    // there is nothing to wait for, hence the infinity above.
    return std::max(0.0, double(timeBetweenShowAds) - double(timeShowAdsCountDown));
}

void AdsManager::LoadInterstitial() {
    if (network_) network_->LoadInterstitial();
}

bool AdsManager::CheckAdsRewardLoaded() const {
    return network_ && network_->IsRewardedVideoAvailable();
}

bool AdsManager::CheckAdsInterLoaded() const {
    return network_ && network_->IsInterstitialReady();
}

void AdsManager::ResetTimeShowAds() {
    canShowAds = false;
    timeShowAdsCountDown = 0;
}

void AdsManager::ShowInterAds(Action callBackSuccess, Action callBackFaild) {
    const int level = PlayerData::HasInstance() ? PlayerData::Instance()->player.level : 0;
    // With no player data the level counts as 0, which is refused under the default minimum of 2.
    // Ten clicks are still accepted; the eleventh stops interstitials for this manager. Neither
    // action runs on a refusal.
    if (!CheckAdsInterLoaded() || level < levelShowAds || totalClick > 10) {
        platform::Debug::Log("Inter ads chua load dc");
        return;
    }
    if (!canShowAds || !canGetAdsFromRemote) return;
    LogAnalytics(AdsEvent::AdsInterShow);
    // The interval restarts when the show is requested, not when it succeeds, so a failed show
    // also uses up the turn.
    canShowAds = false;
    timeShowAdsCountDown = 0;
    callBackShowInterSuccess = std::move(callBackSuccess);
    callBackShowInterFaild = std::move(callBackFaild);
    network_->ShowInterstitial();
}

void AdsManager::ShowRewardVideoAds(Action callBackSuccess, Action callBackFaild) {
    if (CheckAdsRewardLoaded() && totalClickReward <= 10) {
        LogAnalytics(AdsEvent::AdsRewardClick);
        if (PlayerData::HasInstance())
            PlayerData::Instance()->UpdateQuest(Types::QuestType::WatchVideoReward, 1);
        // The actions go in their slots before the network is asked: a network may answer at
        // once, and the answer must find them.
        callBackShowRewardSuccess = std::move(callBackSuccess);
        callBackShowRewardFaild = std::move(callBackFaild);
        network_->ShowRewardedVideo();
        return;
    }
    // A refused video is reported through this event alone; neither of the caller's actions is
    // stored or run.
    EventManager::CallEvent(GameEvent::ShowAdsRewardFaild);
    platform::Debug::Log("!CheckAdsRewardLoaded() OR totalClickReward>10");
}

// --- Notifications ------------------------------------------------------------------------

void AdsManager::Log(const std::string& text) const {
    platform::Debug::Log(std::string(kTag) + text);
}

void AdsManager::Opened(Screen kind) {
    screen_ = kind;
    openedAt_ = Time::unscaledTime;
    // Cleared on each opening so that the watchdog judges this ad and not the previous one.
    interShown_ = false;
    Time::timeScale = 0;
}

void AdsManager::RestoreTimeScale() {
    // While an ad is still on screen this does nothing, so an ended video or a reported show
    // leaves the game stopped until Closed runs.
    if (screen_ == Screen::None) Time::timeScale = 1;
}

void AdsManager::Closed() {
    screen_ = Screen::None;
    Time::timeScale = 1;
}

void AdsManager::SendWatchAds() {
    if (BackendManager::HasInstance()) BackendManager::Instance()->SendLeaderBoardWatchAds();
}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    Log(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") +
        (available ? "True" : "False"));
}

void AdsManager::RewardedVideoAdOpenedEvent() {
    // An earlier video's result must not pay for this one.
    isRewardVideoWatchSuccess = false;
    Opened(Screen::RewardedVideo);
}

void AdsManager::RewardedVideoAdStartedEvent() {
    Log("I got RewardedVideoAdStartedEvent");
}

void AdsManager::RewardedVideoAdEndedEvent() {
    RestoreTimeScale();
    // The reward is only marked as earned here; the close notification, or the watchdog, does the
    // paying.
    isRewardVideoWatchSuccess = true;
}

void AdsManager::RewardedVideoAdRewardedEvent(const platform::AdPlacement&) {
    RestoreTimeScale();
    isRewardVideoWatchSuccess = true;
    // Some networks send the reward after the close; the video was watched, so it pays now.
    if (screen_ == Screen::None && callBackShowRewardSuccess) RewardedVideoAdClosedEvent();
}

void AdsManager::RewardedVideoAdClosedEvent() {
    Closed();
    // Closing without a reward keeps both slots filled, so a reward notification that comes later
    // still finds its success action.
    if (!isRewardVideoWatchSuccess) return;
    LogAnalytics(AdsEvent::AdsRewardSuccess);
    LogAnalytics(AdsEvent::AdsTotal);
    // Clearing the flag before the action runs means a second close notification returns early
    // instead of paying again.
    isRewardVideoWatchSuccess = false;
    callBackShowRewardFaild = nullptr;
    RunOnce(callBackShowRewardSuccess);
    SendWatchAds();
}

void AdsManager::RewardedVideoAdShowFailedEvent(const platform::AdError& error) {
    // A network that opened the video before failing must not leave the game frozen.
    if (screen_ == Screen::RewardedVideo) Closed();
    EventManager::CallEvent(GameEvent::ShowAdsRewardFaild);
    // The success action is dropped before the failure action runs, so one request can't end both
    // ways.
    callBackShowRewardSuccess = nullptr;
    RunOnce(callBackShowRewardFaild);
    Log("I got RewardedVideoAdShowFailedEvent, code :  " + std::to_string(error.code) +
        ", description : " + error.description);
}

void AdsManager::RewardedVideoAdClickedEvent(const platform::AdPlacement& placement) {
    totalClickReward += 1;
    Log("I got RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}

void AdsManager::InterstitialAdReadyEvent() {
    totalLoadFaild = 0;
    Log("I got InterstitialAdReadyEvent");
}

void AdsManager::InterstitialAdLoadFailedEvent(const platform::AdError& error) {
    LogAnalytics(AdsEvent::AdsInterLoadFaild);
    totalLoadFaild += 1;
    // The retry fires after kReloadDelay seconds, by which time the manager may be gone, so the
    // reference is tested before use.
    platform::Ref<AdsManager> self(this);
    Extension::StartDelayAction(
        this,
        [self] {
            // Failures one to three in a row each lead to a retry; at the fourth the count is 4
            // and loading stops. A ready or shown interstitial sets the count back to 0.
            if (self && self->totalLoadFaild <= 3) self->LoadInterstitial();
        },
        kReloadDelay);
    Log("I got InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
        ", description : " + error.description);
}

void AdsManager::InterstitialAdOpenedEvent() {
    Opened(Screen::Interstitial);
    Log("I got InterstitialAdOpenedEvent");
}

void AdsManager::InterstitialAdShowSucceededEvent() {
    interShown_ = true;
    RestoreTimeScale();
    totalLoadFaild = 0;
    // The next interstitial is requested as soon as this one has shown, so that it can be ready
    // when the interval has passed.
    LoadInterstitial();
    LogAnalytics(AdsEvent::AdsTotal);
    LogAnalytics(AdsEvent::AdsInterSuccess);
    callBackShowInterFaild = nullptr;
    RunOnce(callBackShowInterSuccess);
    SendWatchAds();
    Log("I got InterstitialAdShowSucceededEvent");
}

void AdsManager::InterstitialAdShowFailedEvent(const platform::AdError& error) {
    if (screen_ == Screen::Interstitial) Closed();
    LogAnalytics(AdsEvent::AdsInterFaild);
    callBackShowInterSuccess = nullptr;
    RunOnce(callBackShowInterFaild);
    Log("I got InterstitialAdShowFailedEvent, code :  " + std::to_string(error.code) +
        ", description : " + error.description);
}

void AdsManager::InterstitialAdClickedEvent() {
    totalClick += 1;
    Log("I got InterstitialAdClickedEvent");
}

void AdsManager::InterstitialAdClosedEvent() {
    Log("I got InterstitialAdClosedEvent");
    Closed();
}

void AdsManager::Watchdog() {
    // Closed resets screen_, so the kind is saved first to choose the outcome below.
    const Screen kind = screen_;
    platform::Debug::LogWarning(std::string(kTag) + "an ad stayed open " +
                                std::to_string(int(watchdogSeconds)) +
                                " s without closing; the game goes on");
    Closed();
    if (kind == Screen::RewardedVideo) {
        if (isRewardVideoWatchSuccess) {
            // The video was watched to its end: it pays as if it had closed.
            RewardedVideoAdClosedEvent();
        } else {
            // Going through the normal failure handler raises the same event and runs the same
            // action as a failure reported by the network.
            RewardedVideoAdShowFailedEvent({-1, "closed by the watchdog"});
        }
    } else if (kind == Screen::Interstitial && !interShown_) {
        // An interstitial that already reported its show has run its success action, so it is
        // closed without a failure.
        InterstitialAdShowFailedEvent({-1, "closed by the watchdog"});
    }
}

}  // namespace nebrix
