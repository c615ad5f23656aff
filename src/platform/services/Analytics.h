// Analytics: where the game's named events go.
//
// Contract:
// - One service is current at a time (SetCurrent; the app installs it). Current() is null when
//   the run keeps no analytics; callers then skip the call.
// - LogEvent takes an event name and no parameters. It never blocks on the network and never
//   fails the caller: a store that cannot keep an event logs a warning and drops it.
// - CheckAndFixDependenciesAsync answers on the frame thread, in a later frame, whether the
//   services the game's start-up chain needs (analytics and remote values) are usable here.
// - Frame thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nebrix::platform {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

std::string_view ToString(DependencyStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;

    static Analytics* Current();
    static void SetCurrent(Analytics* service);

    virtual void LogEvent(std::string_view name) = 0;
    // Available when a remote-values service is installed beside this one.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
};

}  // namespace nebrix::platform
