// NotificationSchedule: local notifications kept in a schedule file in the data dir, for
// `nebrix remind` to deliver when they are due.
//
// Contract:
// - Frame-thread calls change an in-memory view at once (Pending, Channels) and hand the same
//   change to one worker thread, which applies it to the file (ScheduleFile::Update) in call
//   order. A change that cannot be written is logged and dropped; the view stays as asked.
// - Open() reads the file once (blocking; at boot) so ids go on from the highest kept.
// - Flush(timeout) waits until every change handed over has been written or dropped; call it
//   before the service goes (the destructor flushes too, bounded).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/LocalNotifications.h"
#include "platform/services/ScheduleFile.h"

namespace nebrix::platform {

class WorkQueue;

class NotificationSchedule : public LocalNotifications {
public:
    NotificationSchedule();
    ~NotificationSchedule() override;
    NotificationSchedule(const NotificationSchedule&) = delete;
    NotificationSchedule& operator=(const NotificationSchedule&) = delete;

    // The file the schedule lives in; what it holds now becomes the view.
    void Open(const std::string& path);
    bool Flush(double timeoutSeconds = 5);

    void RegisterNotificationChannel(const Channel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;
    std::vector<Scheduled> Pending() const override { return view_.notifications; }
    std::vector<Channel> Channels() const override { return view_.channels; }

    // The change both the view and the file get.
    static void AddChannel(ScheduleFile::Doc& doc, const Channel& channel);

private:
    void Apply(std::function<void(ScheduleFile::Doc&)> change);

    std::unique_ptr<ScheduleFile> file_;
    std::unique_ptr<WorkQueue> worker_;
    ScheduleFile::Doc view_;
    int nextId_ = 1;
};

}  // namespace nebrix::platform
