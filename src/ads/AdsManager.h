#pragma once

// The one gateway to the ad network: paces interstitials (interval, minimum level, remote
// switch), shows rewarded videos for the offers that pay after one, freezes game time while an
// ad covers the screen, and reports each step to analytics.
//
// A watchdog guards against a network that opens an ad and never closes it: after
// `watchdogSeconds` of unscaled time the time scale returns to 1 and the ad counts as failed
// (a rewarded video that had already earned its reward is paid instead).

#include "foundation/Singleton.h"
#include "platform/Routine.h"
#include "platform/services/AdMediation.h"

#include <functional>
#include <string>

namespace nebrix {

class AdsManager : public Singleton<AdsManager>, public platform::AdMediationListener {
    NEBRIX_CLASS(AdsManager)
public:
    using Action = std::function<void()>;

    int timeBetweenShowAds = 150;
    float timeShowAdsCountDown = 150;
    bool canShowAds = true;
    int levelShowAds = 2;
    bool canGetAdsFromRemote = true;
    int totalLoadFaild = 0;
    int totalClick = 0;
    int totalClickReward = 0;
    Action callBackShowRewardSuccess, callBackShowRewardFaild;
    bool isRewardVideoWatchSuccess = false;
    Action callBackShowInterSuccess, callBackShowInterFaild;

    // Unscaled seconds an opened ad may stay open before the watchdog ends it.
    float watchdogSeconds = 180;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    double NextDeadline() const override;
    double NextUnscaledDeadline() const override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    void ShowInterAds(Action callBackSuccess, Action callBackFaild);
    void ShowRewardVideoAds(Action callBackSuccess, Action callBackFaild);
    bool CheckAdsRewardLoaded() const;
    bool CheckAdsInterLoaded() const;
    void ResetTimeShowAds();

    // The notification handlers, under the names the ad network's events have.
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const platform::AdPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);
    void RewardedVideoAdClickedEvent(const platform::AdPlacement& placement);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const platform::AdError& error);
    void InterstitialAdOpenedEvent();
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const platform::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdClosedEvent();

    // Where an ad stands on screen; the watchdog and the time scale follow it.
    enum class Screen { None, Interstitial, RewardedVideo };
    Screen OnScreen() const { return screen_; }

    // The tag in front of every handler's debug line.
    static constexpr std::string_view kTag = "[AdsManager] ";
    // Seconds between an interstitial load failure and the retry.
    static constexpr float kReloadDelay = 30;

private:
    // AdMediationListener: each notification goes to its handler.
    void OnRewardedVideoAvailabilityChanged(bool available) override {
        RewardedVideoAvailabilityChangedEvent(available);
    }
    void OnRewardedVideoAdOpened() override { RewardedVideoAdOpenedEvent(); }
    void OnRewardedVideoAdStarted() override { RewardedVideoAdStartedEvent(); }
    void OnRewardedVideoAdEnded() override { RewardedVideoAdEndedEvent(); }
    void OnRewardedVideoAdRewarded(const platform::AdPlacement& p) override {
        RewardedVideoAdRewardedEvent(p);
    }
    void OnRewardedVideoAdClosed() override { RewardedVideoAdClosedEvent(); }
    void OnRewardedVideoAdShowFailed(const platform::AdError& e) override {
        RewardedVideoAdShowFailedEvent(e);
    }
    void OnRewardedVideoAdClicked(const platform::AdPlacement& p) override {
        RewardedVideoAdClickedEvent(p);
    }
    void OnInterstitialAdReady() override { InterstitialAdReadyEvent(); }
    void OnInterstitialAdLoadFailed(const platform::AdError& e) override {
        InterstitialAdLoadFailedEvent(e);
    }
    void OnInterstitialAdOpened() override { InterstitialAdOpenedEvent(); }
    void OnInterstitialAdShowSucceeded() override { InterstitialAdShowSucceededEvent(); }
    void OnInterstitialAdShowFailed(const platform::AdError& e) override {
        InterstitialAdShowFailedEvent(e);
    }
    void OnInterstitialAdClicked() override { InterstitialAdClickedEvent(); }
    void OnInterstitialAdClosed() override { InterstitialAdClosedEvent(); }

    platform::Routine IELoadFirstInterstitial();
    void LoadInterstitial();
    void Log(const std::string& text) const;
    void Opened(Screen kind);
    // The time scale goes back to 1 once no ad covers the screen.
    void RestoreTimeScale();
    void Closed();
    void Watchdog();
    void SendWatchAds();

    platform::AdMediation* network_ = nullptr;
    Screen screen_ = Screen::None;
    bool interShown_ = false;  // the open interstitial reported its show
    double openedAt_ = 0;      // unscaled time the open ad opened
};

// Adds the "ads" section of the automation snapshot (idempotent).
void RegisterAdsSection();

}  // namespace nebrix
