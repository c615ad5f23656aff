#pragma once

// Our own ad network: interstitials and rewarded videos are house ads for the game's features,
// shown on a HouseAdPanel. Load latency, fill and show failures come from the settings, so every
// path of an ad's life can be reached; draws come from a side stream of the seeded random
// engine, so a seeded run repeats exactly without shifting the game's own draws.
//
// Settings (integers): adLoadLatencyMs (1500), adInterstitialFillPercent (100),
// adRewardedFillPercent (100), adShowFailurePercent (0), adVideoSeconds (15),
// adInterstitialCloseSeconds (5), adRewardedRetrySeconds (20).
//
// Notifications wait in a queue and go out from Update, on the frame thread, oldest first, once
// their unscaled time has come.

#include "ads/HouseAdPanel.h"
#include "foundation/Singleton.h"
#include "platform/services/AdMediation.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace nebrix {

class HouseAdNetwork : public Singleton<HouseAdNetwork>, public platform::AdMediation {
    NEBRIX_CLASS(HouseAdNetwork)
public:
    platform::Ref<HouseAdPanel> panel;
    std::vector<HousePromotion> promotions;

    void Awake() override;
    void Update() override;
    double NextUnscaledDeadline() const override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    // AdMediation.
    void AddListener(platform::AdMediationListener* listener) override;
    void RemoveListener(platform::AdMediationListener* listener) override;
    bool ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool on) override { trackNetworkState_ = on; }
    void SetAdaptersDebug(bool on) override { adaptersDebug_ = on; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return inter_ == Stock::Ready; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return video_ == Stock::Ready; }
    void ShowRewardedVideo() override;

    // What automation and tests can force.
    void FailNextLoads(int count) { failLoads_ = count; }
    void FailNextShow() { failShow_ = true; }
    void CloseAd();  // as the player closes it, early or not
    void ClickAd();

    enum class Stock { Idle, Loading, Ready };
    enum class Showing { None, Interstitial, RewardedVideo };
    Stock InterstitialStock() const { return inter_; }
    Stock VideoStock() const { return video_; }
    Showing NowShowing() const { return showing_; }
    bool Initialized() const { return initialized_; }

    static bool IsValidAppKey(const std::string& key);

private:
    using Note = std::function<void(platform::AdMediationListener&)>;
    struct Pending {
        double at;
        Note note;
    };

    void Notify(Note note, double delay = 0);
    void Deliver();
    void LoadVideo(double delay);
    void VideoEnded();
    void Close();
    bool Draw(int percent);
    const HousePromotion& NextPromotion();
    double LatencySeconds() const;

    std::vector<platform::AdMediationListener*> listeners_;
    std::deque<Pending> queue_;
    Stock inter_ = Stock::Idle, video_ = Stock::Idle;
    double interDue_ = 0, videoDue_ = 0, videoEndsAt_ = 0;
    Showing showing_ = Showing::None;
    bool videoEnded_ = false;
    bool initialized_ = false, keyValid_ = false;
    bool trackNetworkState_ = false, adaptersDebug_ = false;
    int failLoads_ = 0;
    bool failShow_ = false;
    uint64_t rng_ = 0;
    size_t nextPromotion_ = 0;
};

// Adds the "adNetwork" section of the automation snapshot (idempotent).
void RegisterAdNetworkSection();

}  // namespace nebrix
