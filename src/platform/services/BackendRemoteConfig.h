// BackendRemoteConfig: the remote values served by the game backend ("GetRemoteConfig"), asked
// for under this device's id so the server can throttle a client that fetches too often.
#pragma once

#include "platform/services/RemoteConfig.h"

namespace nebrix::platform {

struct BackendAnswer;

class BackendRemoteConfig : public RemoteConfig {
public:
    explicit BackendRemoteConfig(double fetchTimeoutSeconds);

    // What one answer of the backend means for a fetch (exposed for tests).
    static ConfigFetch Interpret(const BackendAnswer& answer);
};

}  // namespace nebrix::platform
