#include "app/Boot.h"

#include "scenes/ToolPanel.h"

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/DataDirLock.h"
#include "platform/DateTime.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/services/AnalyticsStore.h"
#include "platform/services/NotificationSchedule.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace nebrix {

using platform::Status;

platform::Status Boot(const AppOptions& options, BootMode mode) {
    // Parse --now before touching anything, so a typo does not leave half a boot behind.
    std::optional<platform::DateTime> now;
    if (options.now) {
        now = platform::DateTime::ParseIso(*options.now);
        if (!now)
            return Status::Fail("--now: expected a local time like 2026-12-23T10:00:00, got '" +
                                *options.now + "'");
    }

    SetKeepStartupMarker(options.developer);
    auto dataDir = platform::App::ResolveDataDir(options.dataDir);
    if (!dataDir) return Status::Fail("data dir: " + dataDir.error());
    const std::string dir = dataDir.value();
    // Before anything reads the record: a second game on this dir would save over the first's.
    platform::DataDirLock::Answer locked = platform::DataDirLock::Acquire(dir);
    if (locked.outcome == platform::DataDirLock::Outcome::AlreadyRunning)
        return Status::Fail(locked.message);
    if (locked.outcome == platform::DataDirLock::Outcome::Failed)
        platform::Debug::LogWarning(locked.message);

    if (mode == BootMode::Window) {
        Status log =
            platform::Debug::OpenLogFile((std::filesystem::path(dir) / "nebrix.log").string());
        if (!log) platform::Debug::LogWarning("log file: " + log.error());
    }

    const std::string prefsPath = (std::filesystem::path(dir) / "prefs.sqlite3").string();
    Status prefs = platform::Prefs::OpenFile(prefsPath);
    if (!prefs) {
        // The file stays where it is: it may hold a player's progress that a later version or
        // a manual repair can still read. This run keeps its changes in memory only.
        std::string warning = "preferences at " + prefsPath + " cannot be opened (" +
                              prefs.error() + "); this session's progress will NOT be saved";
        std::fprintf(stderr, "nebrix: warning: %s\n", warning.c_str());
        platform::Debug::LogWarning(warning);
        platform::Prefs::OpenFallback(prefs.error());
    }

    const std::string assets = platform::Resources::FindAssetsDir(nullptr, options.assets);
    platform::Resources::SetRoot(assets);
    platform::Settings::Load(assets, dir);
    platform::Device::SetDataDir(dir);

    // Analytics events wait in the data dir until something sends them on.
    static platform::AnalyticsStore analytics;
    const std::string analyticsPath = (std::filesystem::path(dir) / "analytics.sqlite3").string();
    Status opened = analytics.Open(analyticsPath);
    if (!opened) {
        platform::Debug::LogWarning(opened.error() + "; analytics are kept in memory this run");
        analytics.OpenInMemory();
    }
    platform::Analytics::SetCurrent(&analytics);

    // Reminders wait in the data dir for `nebrix remind` to deliver them.
    static platform::NotificationSchedule notifications;
    notifications.Open((std::filesystem::path(dir) / "notifications.json").string());
    platform::LocalNotifications::SetCurrent(&notifications);

    if (options.seed) {
        platform::Random::Seed(*options.seed);
    } else {
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
        platform::Random::Seed(static_cast<uint64_t>(ticks));
    }
    if (now) platform::Clock::SetFixed(*now);
    return Status::Ok();
}

void Shutdown() {
    if (auto* schedule =
            dynamic_cast<platform::NotificationSchedule*>(platform::LocalNotifications::Current()))
        if (!schedule->Flush())
            platform::Debug::LogWarning("notification schedule: not all changes were written");
    platform::Prefs::Close();
}

}  // namespace nebrix
