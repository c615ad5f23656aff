// AdMediation: the ad network the game shows interstitials and rewarded videos through.
//
// Contract:
// - One network is current at a time (SetCurrent; the app installs it, tests may swap it).
//   Current() is null when the game runs without ads.
// - Calls are made on the frame thread and never block. Every answer arrives later as a
//   notification to the listeners, always on the frame thread, in the order a real network
//   sends them:
//     rewarded: availability changed, opened, started, ended and rewarded, closed
//               (or show failed);
//     interstitial: ready or load failed; then opened, show succeeded, clicked, closed
//               (or show failed).
//   A rewarded video closed before its end sends neither ended nor rewarded.
// - A listener stays registered until removed; the network does not own it. Removing a listener
//   during a notification is allowed.
#pragma once

#include <string>

namespace nebrix::platform {

struct AdError {
    int code = 0;
    std::string description;
};

struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;
    virtual void OnRewardedVideoAvailabilityChanged(bool) {}
    virtual void OnRewardedVideoAdOpened() {}
    virtual void OnRewardedVideoAdStarted() {}
    virtual void OnRewardedVideoAdEnded() {}
    virtual void OnRewardedVideoAdRewarded(const AdPlacement&) {}
    virtual void OnRewardedVideoAdClosed() {}
    virtual void OnRewardedVideoAdShowFailed(const AdError&) {}
    virtual void OnRewardedVideoAdClicked(const AdPlacement&) {}
    virtual void OnInterstitialAdReady() {}
    virtual void OnInterstitialAdLoadFailed(const AdError&) {}
    virtual void OnInterstitialAdOpened() {}
    virtual void OnInterstitialAdShowSucceeded() {}
    virtual void OnInterstitialAdShowFailed(const AdError&) {}
    virtual void OnInterstitialAdClicked() {}
    virtual void OnInterstitialAdClosed() {}
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    static AdMediation* Current();
    // The previous network stays untouched; pass nullptr to run without ads.
    static void SetCurrent(AdMediation* network);

    virtual void AddListener(AdMediationListener* listener) = 0;
    virtual void RemoveListener(AdMediationListener* listener) = 0;

    // True when the integration is complete; logs what is missing otherwise.
    virtual bool ValidateIntegration() = 0;
    // The application key identifies the game to the network. Rewarded videos start loading.
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool on) = 0;
    virtual void SetAdaptersDebug(bool on) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace nebrix::platform
