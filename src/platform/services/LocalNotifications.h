// LocalNotifications: notifications the game schedules for later, delivered by the system while
// the player is away.
//
// Contract:
// - One service is current at a time (SetCurrent; the app installs it for the run). Current() is
//   null when the run has none; callers then skip the call.
// - Frame thread only. No call blocks on a disk or the desktop; none reports a failure to the
//   caller: a service that cannot keep a request logs a warning and drops it.
// - RegisterNotificationChannel adds or replaces the channel of that id (registering it again is
//   harmless). SendNotification schedules one notification on a channel for its fire time (local
//   wall time) and returns the service's id for it. CancelAllNotifications removes every one the
//   app has scheduled and not yet delivered.
#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace nebrix::platform {

class LocalNotifications {
public:
    // The scale phones use; High is what an invitation back into the game asks for.
    enum class Importance : int { None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

    struct Channel {
        std::string id, name, description;
        Importance importance = Importance::Default;
        bool operator==(const Channel&) const = default;
    };
    struct Notification {
        std::string title, text;
        std::string smallIcon, largeIcon;  // resource names ("icon_1"), not paths
        DateTime fireTime;                 // local wall time
        bool operator==(const Notification&) const = default;
    };
    // One scheduled notification as the service keeps it.
    struct Scheduled {
        int id = 0;
        std::string channelId;
        Notification notification;
        bool operator==(const Scheduled&) const = default;
    };

    virtual ~LocalNotifications() = default;

    static LocalNotifications* Current();
    static void SetCurrent(LocalNotifications* service);

    virtual void RegisterNotificationChannel(const Channel& channel) = 0;
    virtual int SendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    virtual void CancelAllNotifications() = 0;

    // What is scheduled, in the order it was sent (for automation's state).
    virtual std::vector<Scheduled> Pending() const = 0;
    virtual std::vector<Channel> Channels() const = 0;
};

}  // namespace nebrix::platform
