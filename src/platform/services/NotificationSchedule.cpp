/*
 * Keeps scheduled notifications in memory and mirrors each change to a file. Apply runs a change
 * on the view at once and queues the same function for the worker, so reads never wait for the
 * disk. Open should come before the first change that must be kept, since without a file only the
 * view changes.
 */
#include "platform/services/NotificationSchedule.h"

#include "platform/Debug.h"
#include "platform/WorkQueue.h"

#include <algorithm>
#include <chrono>
#include <future>

namespace nebrix::platform {

NotificationSchedule::NotificationSchedule() : worker_(std::make_unique<WorkQueue>(1)) {}

NotificationSchedule::~NotificationSchedule() {
    // Bounded to two seconds, so a slow disk cannot hold up this wait for longer.
    Flush(2);
}

void NotificationSchedule::Open(const std::string& path) {
    file_ = std::make_unique<ScheduleFile>(path);
    Result<ScheduleFile::Doc> doc = file_->Read();
    if (!doc) {
        Debug::LogWarning("notification schedule: " + doc.error() +
                          "; it is started afresh at the next change");
        view_ = {};
        return;
    }
    view_ = doc.value();
    // Kept ids 3 and 7 make the next one 8; an empty schedule leaves the counter alone.
    for (const Scheduled& s : view_.notifications) nextId_ = std::max(nextId_, s.id + 1);
}

void NotificationSchedule::AddChannel(ScheduleFile::Doc& doc, const Channel& channel) {
    for (Channel& c : doc.channels)
        if (c.id == channel.id) {
            // Replaced in place, so the channel keeps its position in the list.
            c = channel;
            return;
        }
    doc.channels.push_back(channel);
}

void NotificationSchedule::Apply(std::function<void(ScheduleFile::Doc&)> change) {
    change(view_);
    if (!file_) return;
    // The job uses a plain pointer. It stays valid because file_ is declared before worker_, so
    // the queue is destroyed first.
    ScheduleFile* file = file_.get();
    worker_->Push([file, change = std::move(change)] {
        if (Status s = file->Update(change); !s)
            Debug::LogWarning("notification schedule: " + s.error());
    });
}

void NotificationSchedule::RegisterNotificationChannel(const Channel& channel) {
    Apply([channel](ScheduleFile::Doc& doc) { AddChannel(doc, channel); });
}

int NotificationSchedule::SendNotification(const Notification& notification,
                                           const std::string& channelId) {
    // Picked outside the change, which runs once for the view and again for the file; both must
    // get the same id.
    const int id = nextId_++;
    Apply([id, notification, channelId](ScheduleFile::Doc& doc) {
        doc.notifications.push_back({id, channelId, notification});
    });
    return id;
}

void NotificationSchedule::CancelAllNotifications() {
    Apply([](ScheduleFile::Doc& doc) { doc.notifications.clear(); });
}

bool NotificationSchedule::Flush(double timeoutSeconds) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    // With one worker, this marker runs after all changes queued earlier. The promise is shared
    // because the marker may still run after a timed-out Flush has returned.
    worker_->Push([done] { done->set_value(); });
    return written.wait_for(std::chrono::duration<double>(timeoutSeconds)) ==
           std::future_status::ready;
}

}  // namespace nebrix::platform
