// ScheduleFile: the local notifications waiting for delivery, as one JSON file in the data dir.
// The game writes it when it schedules or cancels; `nebrix remind` reads it and takes out what
// it delivered. Both may run at once, so every change is a read-change-write under a lock.
//
// Contract:
// - Read() and Update() take an exclusive flock on "<path>.lock" (waiting at most kLockSeconds).
// - A missing file is an empty schedule. Read() fails on a file it cannot trust (not a regular
//   file, over kMaxBytes, not the form below); Update() sets such a file aside as "<path>.bad"
//   with a warning and starts from an empty schedule, so cancelling always works.
// - Update() writes a temporary file beside the schedule, syncs it and renames it over, so a
//   crash leaves the old schedule or the new one, never half of one.
// - Any thread; no state beyond the path.
//
// Form: {"channels":[{"id","name","description","importance"}],
//        "notifications":[{"id","channel","title","text","smallIcon","largeIcon",
//                          "fireTime" (stored time text), "fireTimeLocal" (ISO, for people)}]}
// An entry of the wrong shape is left out on reading.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/services/LocalNotifications.h"

namespace nebrix::platform {

class ScheduleFile {
public:
    struct Doc {
        std::vector<LocalNotifications::Channel> channels;
        std::vector<LocalNotifications::Scheduled> notifications;
        bool operator==(const Doc&) const = default;
    };

    explicit ScheduleFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    Result<Doc> Read() const;
    Status Update(const std::function<void(Doc&)>& change) const;

    static std::string ToJson(const Doc& doc);
    static Result<Doc> FromJson(std::string_view text);

    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr double kLockSeconds = 5;

private:
    std::string path_;
};

}  // namespace nebrix::platform
