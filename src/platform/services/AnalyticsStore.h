// AnalyticsStore: the analytics service of this machine. Events wait in a table of the data dir
// until something sends them on.
//
// Contract:
// - Open(path) opens or creates the SQLite file with the table
//   analytics_events(id INTEGER PRIMARY KEY, name TEXT, local_time TEXT, sent INTEGER):
//   `local_time` is the wall clock (Clock::Now) as "YYYY-MM-DDTHH:MM:SS", `sent` starts at 0.
//   A file that cannot be opened fails the Status and leaves the store keeping events in memory.
// - OpenInMemory() keeps events in memory only (tests, the simulator).
// - Each LogEvent is committed on return. Pending(limit) lists the unsent events, oldest first
//   (at most `limit` of them, 0: all); MarkSent(upTo) marks every event with id <= upTo as sent.
// - Source() names this queue: a random id kept in the file (table analytics_source), so the
//   backend tells its events from another install's whose ids start at 1 too.
#pragma once

#include "platform/Result.h"
#include "platform/services/Analytics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nebrix::platform {

class AnalyticsStore : public Analytics {
public:
    struct Event {
        int64_t id = 0;
        std::string name;
        std::string localTime;
    };

    AnalyticsStore();
    ~AnalyticsStore() override;
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    Status Open(const std::string& path);
    void OpenInMemory();

    void LogEvent(std::string_view name) override;
    std::vector<Event> Pending(size_t limit = 0) const;
    Status MarkSent(int64_t upTo);
    const std::string& Source() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nebrix::platform
