#pragma once

// The remote values of the ad pacing: built-in defaults, one fetch a run (started by the
// analytics manager once the services are usable), activation, and the hand-over to the ad
// manager. Every failure ends the chain with one log line and leaves the ad manager's own values.

#include "foundation/Singleton.h"
#include "platform/services/RemoteConfig.h"

#include <cstdint>
#include <functional>
#include <string>

namespace nebrix {

// The ad manager sits above this layer; it fills this while it lives.
struct RemoteAdTarget {
    std::function<void(bool canShowAds, int timeBetweenShowAds, int levelShowAds)> apply;
};

class RemoteConfigController : public Singleton<RemoteConfigController> {
    NEBRIX_CLASS(RemoteConfigController)
public:
    static constexpr const char* kCanShowAds = "CanShowAds";
    static constexpr const char* kEstShowAds = "ESTShowAds";
    static constexpr const char* kLevelShowAds = "LevelShowAds";

    void Awake() override;
    void Describe(platform::Describer& d) override;

    void InitializeRemoteConfig();
    void FetchDataAsync();

    static RemoteAdTarget& AdTarget();
    // Integers arrive in 64 bits; the ad manager keeps 32 (clamped, never wrapped).
    static int Narrow(int64_t value);

    // The state of the chain, for automation: "idle", "defaults", "fetching", "applied",
    // "pending", "throttled", "failed".
    std::string stage = "idle";

private:
    void OnFetched(platform::FetchOutcome outcome);
    void Apply();
};

}  // namespace nebrix
