#pragma once

// The outside services a run of the game talks to: the game backend chosen by --backend (or the
// setting "backendUrl"), the social sign-in on that backend's provider, the web layer for
// pictures, the remote values, the analytics sender, the games platform and the country lookup
// (all through the backend). Made after
// the engine that receives their answers and gone before it: they install themselves for their
// lifetime.

#include "app/Commands.h"
#include "platform/Result.h"

#include <memory>
#include <string>

namespace nebrix {

namespace platform {
class AnalyticsSender;
class GameBackend;
class GamesPlatform;
class GeoLookup;
class SocialLogin;
class RemoteConfig;
class Web;
}  // namespace platform

class OnlineServices {
public:
    // Fails on a --backend value that is neither embedded, off nor an http(s) address.
    static platform::Result<std::unique_ptr<OnlineServices>> Start(const AppOptions& options);
    ~OnlineServices();

    platform::GameBackend* backend() const { return backend_.get(); }

private:
    OnlineServices() = default;
    std::unique_ptr<platform::GameBackend> backend_;
    std::unique_ptr<platform::SocialLogin> social_;
    std::unique_ptr<platform::Web> web_;
    std::unique_ptr<platform::RemoteConfig> remoteConfig_;
    std::unique_ptr<platform::AnalyticsSender> analyticsSender_;
    std::unique_ptr<platform::GamesPlatform> gamesPlatform_;
    std::unique_ptr<platform::GeoLookup> geoLookup_;
};

}  // namespace nebrix
