/*
 * Gives RemoteConfig a fetch function that asks the installed backend for values, and translates
 * each answer into a ConfigFetch.
 */
#include "platform/services/BackendRemoteConfig.h"

#include "platform/Device.h"
#include "platform/services/GameBackend.h"

namespace nebrix::platform {

namespace {

void Fetch(std::function<void(ConfigFetch)> answer) {
    GameBackend* backend = GameBackend::Current();
    if (!backend) {
        ConfigFetch none;
        none.error = "no backend";
        // Without a backend the answer is given inside Fetch itself, while a backend call answers
        // later, so the receiver must cope with both.
        answer(std::move(none));
        return;
    }
    backend->Call("GetRemoteConfig", {{"clientId", Device::UniqueIdentifier()}},
                  [answer = std::move(answer)](const BackendAnswer& a) {
                      answer(BackendRemoteConfig::Interpret(a));
                  });
}

}  // namespace

BackendRemoteConfig::BackendRemoteConfig(double fetchTimeoutSeconds)
    : RemoteConfig(Fetch, fetchTimeoutSeconds) {}

ConfigFetch BackendRemoteConfig::Interpret(const BackendAnswer& a) {
    ConfigFetch fetch;
    if (!a.ok) {
        // Throttling is the one refusal with a kind of its own; others keep ConfigFetch's default
        // kind and differ only in the error text.
        if (a.error.error == "Throttled") {
            fetch.kind = ConfigFetch::Kind::Throttled;
            fetch.retryAfterSeconds = a.error.retryAfterSeconds;
        }
        fetch.error = a.error.GenerateErrorReport();
        return fetch;
    }
    auto values = a.result.find("values");
    if (values == a.result.end() || !values->is_object()) {
        fetch.error = "the answer holds no values";
        return fetch;
    }
    // Set even if no entry survives the loop. For {"a": "1", "b": 2} the fetch holds just a = "1".
    fetch.kind = ConfigFetch::Kind::Values;
    // Only texts: a value of another type is skipped and its key reads the default.
    for (auto it = values->begin(); it != values->end(); ++it)
        if (it->is_string()) fetch.values[it.key()] = it->get<std::string>();
    return fetch;
}

}  // namespace nebrix::platform
