/*
 * Holds the process-wide analytics pointer and answers the start-up dependency check, which looks
 * at whether a RemoteConfig is current and hands its answer to Engine::Post instead of calling
 * back directly.
 */
#include "platform/services/Analytics.h"

#include "platform/Engine.h"
#include "platform/services/RemoteConfig.h"

namespace nebrix::platform {

namespace {
Analytics*& Slot() {
    static Analytics* current = nullptr;
    return current;
}
}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

Analytics* Analytics::Current() {
    return Slot();
}

void Analytics::SetCurrent(Analytics* service) {
    Slot() = service;
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = RemoteConfig::Current() ? DependencyStatus::Available
                                                      : DependencyStatus::UnavailableMissing;
    // The status is captured by value, so installing or removing a RemoteConfig after this call
    // does not change the answer.
    Engine::Current().Post([status, done = std::move(done)] {
        if (done) done(status);
    });
}

}  // namespace nebrix::platform
