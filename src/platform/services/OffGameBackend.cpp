/*
 * Answers every backend call with an "Unreachable" failure, directly inside Send and without any
 * exchange.
 */
#include "platform/services/OffGameBackend.h"

namespace nebrix::platform {

void OffGameBackend::Send(const std::string&, const std::string&, nlohmann::json, Deliver deliver) {
    deliver(BackendAnswer::Failure("Unreachable", "no network"));
}

}  // namespace nebrix::platform
