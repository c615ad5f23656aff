/*
 * Simulates an ad service with two independent stocks, one interstitial and one rewarded video,
 * each moving from Idle through Loading to Ready. Requests only change state and set due times;
 * Update compares those times with the unscaled clock, draws the outcome and then delivers the
 * queued notifications. An interstitial has to be requested for each showing, while videos reload
 * themselves after Init, after an empty draw and after closing. A single showing_ value covers
 * both kinds, so only one ad can be up at a time. Init has to come before any load.
 */
#include "ads/HouseAdNetwork.h"

#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Time.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace nebrix {

using platform::AdError;
using platform::AdMediationListener;
using platform::AdPlacement;
using platform::Settings;
using platform::Time;

namespace {

const AdPlacement kPlacement{"DefaultRewardedVideo", "Reward", 1};
const AdError kNoFill{509, "No ads to show"};
const AdError kShowFailed{520, "Show failed: the ad could not be displayed"};
const AdError kBusy{524, "Show failed: another ad is showing"};
const AdError kBadKey{508, "Init failed: the application key is not 8 hexadecimal characters"};
const AdError kNotInit{510, "Load failed: the network is not initialized"};

// Clamping keeps a stray setting meaningful to Draw: 150 acts as 100 and -5 as 0.
int Percent(const char* key, int def) {
    return std::clamp(Settings::GetInt(key, def), 0, 100);
}

}  // namespace

void HouseAdNetwork::Awake() {
    Singleton<HouseAdNetwork>::Awake();
    // A duplicate must stop here, or it would replace the real network as the current mediation
    // and take over the panel's callbacks.
    if (IsDuplicate()) return;
    KeepAcrossScenes();
    rng_ = platform::Random::StreamSeed(0xAD);
    platform::AdMediation::SetCurrent(this);
    if (panel) {
        // The panel's callbacks hold a Ref and test it on each call, so a click does nothing once
        // the reference no longer holds.
        platform::Ref<HouseAdNetwork> self(this);
        panel->onClick = [self] {
            if (self) self->ClickAd();
        };
        panel->onClose = [self] {
            if (self) self->CloseAd();
        };
    }
}

void HouseAdNetwork::OnDestroy() {
    // Only the registered network may clear the slot. A duplicate being destroyed would otherwise
    // unregister the one still in use.
    if (platform::AdMediation::Current() == this) platform::AdMediation::SetCurrent(nullptr);
    Singleton<HouseAdNetwork>::OnDestroy();
}

bool HouseAdNetwork::IsValidAppKey(const std::string& key) {
    // Exactly eight characters, with both letter cases accepted. The lambda takes unsigned char
    // because isxdigit is undefined for negative char values.
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

void HouseAdNetwork::AddListener(AdMediationListener* listener) {
    // Null and repeated listeners are ignored, so each is told once per notification. The pointers
    // are not owned: a listener must remove itself before it is destroyed.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void HouseAdNetwork::RemoveListener(AdMediationListener* listener) {
    std::erase(listeners_, listener);
}

bool HouseAdNetwork::ValidateIntegration() {
    // This only reports. Without a panel every show ends in kShowFailed, and without promotions
    // NextPromotion falls back to its built-in entry.
    const bool ok = panel && !promotions.empty();
    if (!ok) platform::Debug::LogWarning("house ads: no panel or no promotions to show");
    return ok;
}

void HouseAdNetwork::Init(const std::string& appKey) {
    // Set even when the key is bad, so that a later LoadInterstitial goes through loading and
    // fails with kBadKey, not with kNotInit. Videos never start loading in that case.
    initialized_ = true;
    keyValid_ = IsValidAppKey(appKey);
    if (!keyValid_) {
        // The key itself stays out of the log.
        platform::Debug::LogError(
            "house ads: the setting adAppKey must be 8 hexadecimal characters; no ads this run");
        return;
    }
    LoadVideo(LatencySeconds());
}

double HouseAdNetwork::LatencySeconds() const {
    // Dividing by 1000.0 keeps the fraction: 1500 ms gives 1.5 s. A negative setting counts as no
    // latency.
    return std::max(0, Settings::GetInt("adLoadLatencyMs", 1500)) / 1000.0;
}

// Returns true in about percent cases out of 100 and advances rng_ by one step per call. Adding or
// skipping a call therefore changes every later outcome of a seeded run.
bool HouseAdNetwork::Draw(int percent) {
    // splitmix64: the side stream's own sequence.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The remainder lies between 0 and 99, so 100 always succeeds and 0 never does.
    return static_cast<int>(z % 100) < percent;
}

const HousePromotion& HouseAdNetwork::NextPromotion() {
    static const HousePromotion kNone{"SOLITAIRE NEBRIX", "", "logo", "background_home"};
    if (promotions.empty()) return kNone;
    // The counter only grows and the remainder picks the entry: three promotions give 0, 1, 2, 0.
    // The result refers into the vector, so use it before promotions changes.
    return promotions[nextPromotion_++ % promotions.size()];
}

void HouseAdNetwork::Notify(Note note, double delay) {
    // Entries are appended without sorting and Deliver looks only at the front, so due times must
    // not decrease along the queue. The calls in this class all use the default delay of 0, which
    // keeps that order.
    queue_.push_back({Time::unscaledTime + delay, std::move(note)});
}

void HouseAdNetwork::Deliver() {
    // The front is read again on each pass, so a notification that a listener queues for the
    // current time still goes out in this same call.
    while (!queue_.empty() && queue_.front().at <= Time::unscaledTime + Time::kEpsilon) {
        Note note = std::move(queue_.front().note);
        queue_.pop_front();
        // A listener may remove itself (or another) while it is told.
        auto listeners = listeners_;
        // The loop walks the copy, but each listener is looked up in the live list first, so one
        // removed by an earlier listener is not called.
        for (AdMediationListener* l : listeners)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) note(*l);
    }
}

void HouseAdNetwork::Update() {
    const double now = Time::unscaledTime + Time::kEpsilon;
    if (inter_ == Stock::Loading && interDue_ <= now) {
        // With a bad key the && skips the draw, so no random step is used. The forced failure
        // below comes after the draw and leaves the sequence as it would have been.
        bool fill = keyValid_ && Draw(Percent("adInterstitialFillPercent", 100));
        // Only interstitial loads use up this counter; rewarded videos ignore it.
        if (failLoads_ > 0) {
            --failLoads_;
            fill = false;
        }
        if (fill) {
            inter_ = Stock::Ready;
            Notify([](AdMediationListener& l) { l.OnInterstitialAdReady(); });
        } else {
            // Back to Idle with no automatic retry: the next attempt needs another
            // LoadInterstitial call.
            inter_ = Stock::Idle;
            const AdError error = keyValid_ ? kNoFill : kBadKey;
            Notify([error](AdMediationListener& l) { l.OnInterstitialAdLoadFailed(error); });
        }
    }
    if (video_ == Stock::Loading && videoDue_ <= now) {
        if (Draw(Percent("adRewardedFillPercent", 100))) {
            video_ = Stock::Ready;
            Notify([](AdMediationListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
        } else {
            // An empty draw for a video is not announced. The load starts again with the retry
            // delay, at least one second, so a fill of 0 cannot retry on every frame.
            LoadVideo(std::max(1, Settings::GetInt("adRewardedRetrySeconds", 20)));
        }
    }
    if (showing_ == Showing::RewardedVideo && !videoEnded_ && videoEndsAt_ <= now) VideoEnded();
    // Delivery comes last so that results decided above reach the listeners in the same frame.
    Deliver();
}

// Gives the seconds until this object next has timed work. It has to cover each due time that
// Update tests, or that work could be missed by the deadline. At time 10 with interDue_ 11.5 the
// result is 1.5; overdue work gives 0 and no work gives infinity.
double HouseAdNetwork::NextUnscaledDeadline() const {
    double next = std::numeric_limits<double>::infinity();
    if (!queue_.empty()) next = queue_.front().at;
    if (inter_ == Stock::Loading) next = std::min(next, interDue_);
    if (video_ == Stock::Loading) next = std::min(next, videoDue_);
    if (showing_ == Showing::RewardedVideo && !videoEnded_) next = std::min(next, videoEndsAt_);
    return std::max(0.0, next - Time::unscaledTime);
}

void HouseAdNetwork::LoadVideo(double delay) {
    video_ = Stock::Loading;
    videoDue_ = Time::unscaledTime + delay;
}

void HouseAdNetwork::LoadInterstitial() {
    if (!initialized_) {
        Notify([](AdMediationListener& l) { l.OnInterstitialAdLoadFailed(kNotInit); });
        return;
    }
    // A second request during loading joins the first one and does not push back its due time. If
    // an ad is already in stock, the ready notification is simply repeated.
    if (inter_ == Stock::Loading) return;
    if (inter_ == Stock::Ready) {
        Notify([](AdMediationListener& l) { l.OnInterstitialAdReady(); });
        return;
    }
    inter_ = Stock::Loading;
    interDue_ = Time::unscaledTime + LatencySeconds();
}

void HouseAdNetwork::ShowInterstitial() {
    AdError error;
    if (showing_ != Showing::None) {
        error = kBusy;
    } else if (inter_ != Stock::Ready) {
        error = kNoFill;
    } else {
        // The ad is used up before the outcome is known, so a failed show also empties the stock.
        inter_ = Stock::Idle;
        // A forced failure skips the draw. The flag is cleared only when a show gets this far, so
        // a busy or out-of-stock attempt leaves it set for the next one.
        const bool fail = failShow_ || Draw(Percent("adShowFailurePercent", 0));
        failShow_ = false;
        if (!fail && panel) {
            showing_ = Showing::Interstitial;
            const float wait =
                static_cast<float>(std::max(0, Settings::GetInt("adInterstitialCloseSeconds", 5)));
            panel->Show(HouseAdPanel::Kind::Interstitial, NextPromotion(), wait);
            Notify([](AdMediationListener& l) { l.OnInterstitialAdOpened(); });
            Notify([](AdMediationListener& l) { l.OnInterstitialAdShowSucceeded(); });
            return;
        }
        error = kShowFailed;
    }
    Notify([error](AdMediationListener& l) { l.OnInterstitialAdShowFailed(error); });
}

void HouseAdNetwork::ShowRewardedVideo() {
    AdError error;
    if (showing_ != Showing::None) {
        error = kBusy;
    } else if (video_ != Stock::Ready) {
        error = kNoFill;
    } else {
        const bool fail = failShow_ || Draw(Percent("adShowFailurePercent", 0));
        failShow_ = false;
        if (!fail && panel) {
            // Unlike an interstitial, a video leaves the stock only when it really opens; after a
            // failed show it stays Ready.
            video_ = Stock::Idle;
            showing_ = Showing::RewardedVideo;
            videoEnded_ = false;
            const int length = std::max(1, Settings::GetInt("adVideoSeconds", 15));
            videoEndsAt_ = Time::unscaledTime + length;
            panel->Show(HouseAdPanel::Kind::RewardedVideo, NextPromotion(),
                        static_cast<float>(length));
            Notify([](AdMediationListener& l) { l.OnRewardedVideoAdOpened(); });
            Notify([](AdMediationListener& l) { l.OnRewardedVideoAvailabilityChanged(false); });
            Notify([](AdMediationListener& l) { l.OnRewardedVideoAdStarted(); });
            return;
        }
        error = kShowFailed;
    }
    Notify([error](AdMediationListener& l) { l.OnRewardedVideoAdShowFailed(error); });
}

void HouseAdNetwork::VideoEnded() {
    // The flag makes the end, and so the reward, happen once while the ad stays open. The reward
    // comes from reaching the end, not from closing: CloseAd before that clears showing_, and
    // Update then never gets here.
    videoEnded_ = true;
    Notify([](AdMediationListener& l) { l.OnRewardedVideoAdEnded(); });
    Notify([](AdMediationListener& l) { l.OnRewardedVideoAdRewarded(kPlacement); });
}

void HouseAdNetwork::ClickAd() {
    if (showing_ == Showing::Interstitial)
        Notify([](AdMediationListener& l) { l.OnInterstitialAdClicked(); });
    else if (showing_ == Showing::RewardedVideo)
        Notify([](AdMediationListener& l) { l.OnRewardedVideoAdClicked(kPlacement); });
}

void HouseAdNetwork::CloseAd() {
    // A repeated close stops here, so listeners get one closed notification per showing. Whether
    // closing is allowed yet is decided by the panel, not here.
    if (showing_ == Showing::None) return;
    const Showing was = showing_;
    showing_ = Showing::None;
    if (panel) panel->Hide();
    if (was == Showing::Interstitial) {
        Notify([](AdMediationListener& l) { l.OnInterstitialAdClosed(); });
    } else {
        Notify([](AdMediationListener& l) { l.OnRewardedVideoAdClosed(); });
        // The replacement video starts loading only now, so none can become ready while one is
        // showing.
        LoadVideo(LatencySeconds());
    }
}

}  // namespace nebrix
