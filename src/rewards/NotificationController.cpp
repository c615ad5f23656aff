/*
 * Turns focus changes into calls on LocalNotifications. Awake registers a focus listener and
 * OnDestroy removes it; in between, OnApplicationFocus chooses PushNotification, which passes each
 * kSchedule row to ShowNotice, or CancelNotification. The methods that do this work are static and
 * keep no schedule of their own: they fetch the current service on each use and do nothing when
 * there is none. RegisterStateSection reads the same service to report its channels and pending
 * entries.
 */
#include "rewards/NotificationController.h"

#include "platform/AppEvents.h"
#include "platform/Clock.h"
#include "platform/Describer.h"
#include "platform/Random.h"
#include "platform/StateSections.h"
#include "platform/StoredTime.h"
#include "platform/services/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nebrix {

using platform::LocalNotifications;

void NotificationController::Awake() {
    Singleton<NotificationController>::Awake();
    // A duplicate leaves before registering, so its focusListener_ stays 0 and OnDestroy removes
    // nothing for it. A second listener would run the push twice on each loss of focus.
    if (IsDuplicate()) return;
    KeepAcrossScenes();
    focusListener_ =
        platform::AppEvents::OnFocus([](bool hasFocus) { OnApplicationFocus(hasFocus); });
    // The window may report the launch's first focus before this controller exists; a series
    // left from the last time away must not reach a player who is back.
    if (platform::AppEvents::HasFocus()) CancelNotification();
}

void NotificationController::OnDestroy() {
    if (focusListener_) platform::AppEvents::Remove(focusListener_);
    // Zero stands for no listener, so a repeated call does not remove the same registration again.
    focusListener_ = 0;
    Singleton<NotificationController>::OnDestroy();
}

void NotificationController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        CancelNotification();
    else
        PushNotification();
}

void NotificationController::PushNotification() {
    // Nothing is cancelled here; clearing an earlier series is left to the focus-gained branch.
    for (const ScheduleRow& row : kSchedule) {
        // The bound 4 is the size of listEventDescription and must change with it. Each row draws
        // for itself, so one series can repeat a text.
        const std::string_view message = listEventDescription[platform::Random::Range(0, 4)];
        // ShowNotice takes minutes: the 3-day row passes 1440 * 3 = 4320.
        ShowNotice(row.channelId, kTitle, message, totalMinunePerDay * row.days);
    }
}

void NotificationController::CancelNotification() {
    if (LocalNotifications* service = LocalNotifications::Current())
        service->CancelAllNotifications();
}

void NotificationController::ShowNotice(std::string_view channel_id, std::string_view title,
                                        std::string_view des, int timeMinutes) {
    LocalNotifications* service = LocalNotifications::Current();
    if (!service) return;
    // Registered before each send, so the channel is known to the service when the notification
    // names it. The last three rows share notice_4, so one push registers that channel three
    // times.
    service->RegisterNotificationChannel({std::string(channel_id), std::string(kChannelName),
                                          std::string(kChannelDescription),
                                          LocalNotifications::Importance::High});
    LocalNotifications::Notification n;
    n.title = std::string(title);
    n.text = std::string(des);
    n.smallIcon = std::string(kSmallIcon);
    n.largeIcon = std::string(kLargeIcon);
    // Minutes become seconds counted from now: 1440 minutes give 86400 seconds, one day ahead.
    n.fireTime = platform::Clock::Now().AddSeconds(timeMinutes * 60.0);
    service->SendNotification(n, std::string(channel_id));
}

void NotificationController::RegisterStateSection() {
    platform::StateSections::AddSection(
        70, "notifications", []() -> std::optional<nlohmann::ordered_json> {
            LocalNotifications* service = LocalNotifications::Current();
            // Without a service the section returns no value, which differs from a service with
            // empty lists.
            if (!service) return std::nullopt;
            nlohmann::ordered_json s;
            s["hasFocus"] = platform::AppEvents::HasFocus();
            s["channels"] = nlohmann::ordered_json::array();
            for (const auto& c : service->Channels())
                s["channels"].push_back({{"id", c.id},
                                         {"name", c.name},
                                         {"description", c.description},
                                         {"importance", static_cast<int>(c.importance)}});
            s["scheduled"] = nlohmann::ordered_json::array();
            for (const auto& p : service->Pending()) {
                const auto& n = p.notification;
                s["scheduled"].push_back({{"id", p.id},
                                          {"channel", p.channelId},
                                          {"title", n.title},
                                          {"text", n.text},
                                          {"smallIcon", n.smallIcon},
                                          {"largeIcon", n.largeIcon},
                                          {"fireTime", platform::StoredTime::ToText(n.fireTime)},
                                          {"fireTimeLocal", n.fireTime.ToIso()}});
            }
            return s;
        });
}

void NotificationController::Describe(platform::Describer& d) {
    d.Value("totalMinunePerDay", totalMinunePerDay);
    nlohmann::json texts = nlohmann::json::array();
    for (auto t : listEventDescription) texts.push_back(std::string(t));
    d.Value("listEventDescription", texts);
    d.Op("PushNotification", [] { PushNotification(); });
    d.Op("CancelNotification", [] { CancelNotification(); });
    // Headless runs have no window to lose focus: this reports the change as the window would,
    // to every listener.
    d.Op("OnApplicationFocus", platform::Operation([](const platform::CallArgs& a) {
             platform::AppEvents::NotifyFocus(a.Bool(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
