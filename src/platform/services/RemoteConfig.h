// RemoteConfig: values the game's operator sets on the server (the ad pacing), with defaults
// built into the game, fetched once and read only after they are activated.
//
// Contract:
// - Frame thread only. Every *Async call answers on the frame thread in phase 2 of a later frame,
//   never inside the call.
// - Values are texts as the server keeps them; GetBoolean / GetLong read the active value, else
//   the default, else false / 0. A text that is not a boolean ("true", "false", "1", "0", "yes",
//   "no", "on", "off", any case) or a whole number in 64 bits reads as the default.
// - FetchAsync(cacheAge): a successful fetch younger than cacheAge is reused; otherwise the
//   transport asks the server. The task ends Completed (answer), Faulted (error, throttled) or
//   Canceled (no answer within the fetch timeout: the fetch is still pending). Info() tells the
//   last fetch's status: Pending until a fetch has ended, then Success or Failure with its
//   reason (Throttled with the time it ends, or Error).
// - ActivateAsync makes the last fetched values the active ones; it answers whether they changed.
// - Current() is the installed service or null (no service: callers skip).
#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nebrix::platform {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
enum class FetchOutcome { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    DateTime throttledEndTime;  // local wall time; set when throttled
    DateTime fetchTime;         // local wall time of the last successful fetch
    bool hasFetchTime = false;
};

// What a transport answers for one fetch.
struct ConfigFetch {
    enum class Kind { Values, Throttled, Error } kind = Kind::Error;
    std::map<std::string, std::string> values;
    double retryAfterSeconds = 0;
    std::string error;
};

class RemoteConfig {
public:
    using Transport = std::function<void(std::function<void(ConfigFetch)> answer)>;

    // The transport carries one fetch and calls `answer` once, on the frame thread.
    RemoteConfig(Transport transport, double fetchTimeoutSeconds);
    virtual ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    static RemoteConfig* Current();
    static void Install(RemoteConfig* service);  // not owned; nullptr removes it

    void SetDefaultsAsync(const std::vector<std::pair<std::string, std::string>>& defaults,
                          std::function<void()> done);
    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done);
    void ActivateAsync(std::function<void(bool changed)> done);
    const ConfigInfo& Info() const { return info_; }

    bool GetBoolean(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    // The text a key reads (active, else default, else empty).
    std::string GetString(const std::string& key) const;

    static std::optional<bool> ParseBoolean(const std::string& text);
    static std::optional<int64_t> ParseLong(const std::string& text);

private:
    struct Shared;
    void Finish(uint64_t fetchId, FetchOutcome outcome);

    Transport transport_;
    double fetchTimeoutSeconds_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    ConfigInfo info_;
    std::shared_ptr<Shared> shared_;
    std::function<void(std::function<void()>)> post_;
};

}  // namespace nebrix::platform
