#include "online/AnalystManager.h"

#include "platform/Describer.h"
#include "platform/EventLog.h"
#include "platform/services/Analytics.h"

namespace nebrix {

void AnalystManager::Awake() {
    Singleton<AnalystManager>::Awake();
    if (IsDuplicate()) return;
    KeepAcrossScenes();
}

void AnalystManager::LogEvent(const std::string& EventName) {
    platform::EventLog::Record({{"type", "analytics"}, {"name", EventName}});
    if (auto* service = platform::Analytics::Current()) service->LogEvent(EventName);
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
