/*
 * Turns game events into named analytics entries, records them for automation, and passes them to
 * whichever service and sender are current. Level results and ad events are first made into text,
 * so they all go through the string form of LogEvent. Start asks for a dependency check and its
 * answer starts remote config; Update and NextUnscaledDeadline keep the sender running on unscaled
 * time. A duplicate manager does none of this background work.
 */
#include "online/AnalystManager.h"

#include "online/RemoteConfigController.h"
#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/EventLog.h"
#include "platform/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsSender.h"

#include <algorithm>
#include <limits>

namespace nebrix {

void AnalystManager::Awake() {
    Singleton<AnalystManager>::Awake();
    if (IsDuplicate()) return;
    KeepAcrossScenes();
}

void AnalystManager::Start() {
    if (IsDuplicate()) return;
    // The controller is looked up when the answer arrives, so an answer that finds no controller
    // starts nothing.
    auto answer = [](platform::DependencyStatus status) {
        if (status != platform::DependencyStatus::Available) {
            platform::Debug::LogError(
                "Could not resolve all analytics and remote config dependencies: " +
                std::string(platform::ToString(status)));
            return;
        }
        if (RemoteConfigController::HasInstance())
            RemoteConfigController::Instance()->InitializeRemoteConfig();
    };
    // A run without analytics (unit tests, the simulator) has no services to start.
    if (auto* service = platform::Analytics::Current())
        service->CheckAndFixDependenciesAsync(answer);
}

void AnalystManager::Update() {
    if (IsDuplicate()) return;
    if (auto* sender = platform::AnalyticsSender::Current())
        sender->Update(platform::Time::unscaledTime);
}

// Returns the time left, not a point in time. With the clock at 10, a sender due at 12.5 gives
// 2.5, and one due at 9 gives 0. No sender, a duplicate or a negative due time gives infinity.
double AnalystManager::NextUnscaledDeadline() const {
    auto* sender = platform::AnalyticsSender::Current();
    const double due = sender && !IsDuplicate() ? sender->NextDeadline() : -1;
    if (due < 0) return std::numeric_limits<double>::infinity();
    return std::max(0.0, due - platform::Time::unscaledTime);
}

void AnalystManager::LogEvent(const std::string& EventName) {
    // Recorded before any service is looked up, so the event appears there even in a run without
    // analytics.
    platform::EventLog::Record({{"type", "analytics"}, {"name", EventName}});
    if (auto* service = platform::Analytics::Current()) service->LogEvent(EventName);
    if (auto* sender = platform::AnalyticsSender::Current())
        sender->Wake(platform::Time::unscaledTime);
}

void AnalystManager::LogEvent(AdsEvent event) {
    LogEvent(std::string(ToString(event)));
}

void AnalystManager::WinLevel(int level) {
    LogEvent("Level_" + std::to_string(level) + "_win");
}

void AnalystManager::LoseLevel(int level) {
    LogEvent("Level_" + std::to_string(level) + "_lose");
}

void AnalystManager::Describe(platform::Describer& d) {
    d.Op("LogEvent", platform::Operation([this](const platform::CallArgs& a) {
             LogEvent(a.String(0));
             return nlohmann::json();
         }));
    d.Op("WinLevel", platform::Operation([this](const platform::CallArgs& a) {
             WinLevel(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("LoseLevel", platform::Operation([this](const platform::CallArgs& a) {
             LoseLevel(a.Int(0));
             return nlohmann::json();
         }));
}

void LogAnalytics(AdsEvent event) {
    if (AnalystManager::HasInstance()) AnalystManager::Instance()->LogEvent(event);
}

}  // namespace nebrix
