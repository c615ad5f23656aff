/*
 * Brings remote ad settings to the ad manager through a chain of callbacks: defaults, fetch,
 * activation, then Apply. Each step starts only when the one before has answered, and stage
 * records how far the chain got. A step that finds no service ends the chain silently, leaving
 * stage at its last value.
 */
#include "online/RemoteConfigController.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/services/RemoteConfig.h"

#include <limits>

namespace nebrix {

using platform::Debug;
using platform::RemoteConfig;

void RemoteConfigController::Awake() {
    Singleton<RemoteConfigController>::Awake();
    if (IsDuplicate()) return;
    KeepAcrossScenes();
}

// A single slot for the whole program, made on first use, so it can be filled before a controller
// exists and outlives one that goes.
RemoteAdTarget& RemoteConfigController::AdTarget() {
    static RemoteAdTarget target;
    return target;
}

// Limits the value to the range of int: 5000000000 becomes 2147483647, while 90 passes unchanged.
int RemoteConfigController::Narrow(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void RemoteConfigController::InitializeRemoteConfig() {
    RemoteConfig* service = RemoteConfig::Current();
    if (!service) return;
    // Set before the call: if the service answered at once, setting it afterwards would overwrite
    // the later stage.
    stage = "defaults";
    platform::Ref<RemoteConfigController> self(this);
    // Defaults are given as texts and read back typed in Apply, so "90" must stay readable as an
    // integer. The fetch waits for this callback so that the defaults are in place first.
    service->SetDefaultsAsync({{kCanShowAds, "true"}, {kEstShowAds, "90"}, {kLevelShowAds, "1"}},
                              [self] {
                                  Debug::Log("RemoteConfig configured and ready!");
                                  if (self) self->FetchDataAsync();
                              });
}

void RemoteConfigController::FetchDataAsync() {
    RemoteConfig* service = RemoteConfig::Current();
    if (!service) return;
    stage = "fetching";
    platform::Ref<RemoteConfigController> self(this);
    // Cache age zero: always the server's values.
    service->FetchAsync(0, [self](platform::FetchOutcome outcome) {
        if (self) self->OnFetched(outcome);
    });
}

// The outcome only chooses the first log line; whether the chain goes on depends on the service's
// lastFetchStatus.
void RemoteConfigController::OnFetched(platform::FetchOutcome outcome) {
    if (outcome == platform::FetchOutcome::Canceled)
        Debug::Log("Fetch canceled.");
    else if (outcome == platform::FetchOutcome::Faulted)
        Debug::Log("Fetch encountered an error.");
    else
        Debug::Log("Fetch completed successfully!");
    RemoteConfig* service = RemoteConfig::Current();
    if (!service) return;
    const platform::ConfigInfo& info = service->Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Pending:
            stage = "pending";
            Debug::Log("Latest Fetch call still pending.");
            return;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                stage = "throttled";
                // In the extended ISO form YYYY-MM-DDThh:mm:ss the first 19 characters end at the
                // seconds, which drops fractions and the zone.
                Debug::Log("Fetch throttled until " + info.throttledEndTime.ToIso().substr(0, 19));
            } else {
                stage = "failed";
                Debug::Log("Fetch failed for unknown reason");
            }
            return;
        case platform::LastFetchStatus::Success:
            break;
    }
    platform::Ref<RemoteConfigController> self(this);
    // The flag is ignored: Apply runs whether it is true or false, and reads the values the
    // service holds by then.
    service->ActivateAsync([self](bool) {
        RemoteConfig* s = RemoteConfig::Current();
        if (!s) return;
        Debug::Log("Remote data loaded and ready (last fetch time " +
                   s->Info().fetchTime.ToIso().substr(0, 19) + ").");
        if (self) self->Apply();
    });
}

void RemoteConfigController::Apply() {
    RemoteConfig* service = RemoteConfig::Current();
    if (!service) return;
    const bool canShowAds = service->GetBoolean(kCanShowAds);
    const int interval = Narrow(service->GetLong(kEstShowAds));
    const int level = Narrow(service->GetLong(kLevelShowAds));
    Debug::Log(std::string("CanShowAds: ") + (canShowAds ? "True" : "False"));
    Debug::Log("ESTShowAds: " + std::to_string(interval));
    Debug::Log("LEVEL SHOW ADS: " + std::to_string(level));
    stage = "applied";
    // The function is empty while no ad manager has filled it, and calling an empty std::function
    // throws. The stage reads "applied" in that case too.
    if (AdTarget().apply) AdTarget().apply(canShowAds, interval, level);
}

void RemoteConfigController::Describe(platform::Describer& d) {
    d.Field("stage", stage);
    NEBRIX_OPS(d, InitializeRemoteConfig);
    NEBRIX_OPS(d, FetchDataAsync);
}

}  // namespace nebrix
