#pragma once

// Invitations back into the game while the player is away: six local notifications after 1, 3,
// 7, 14, 21 and 28 days, scheduled whenever the app loses focus and cancelled whenever it gains
// it. Lives for the whole run; the schedule itself belongs to the platform's service.

#include "foundation/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nebrix {

class NotificationController : public Singleton<NotificationController> {
    NEBRIX_CLASS(NotificationController)
public:
    static constexpr int32_t totalMinunePerDay = 1440;
    static constexpr std::array<std::string_view, 4> listEventDescription = {
        "Daily rewards is ready!", "So many rewards are waiting for you!",
        "Are you ready to have fun?", "You have bonus rewards!"};

    struct ScheduleRow {
        std::string_view channelId;
        int days;
    };
    static constexpr std::array<ScheduleRow, 6> kSchedule = {{{"notice_1", 1},
                                                              {"notice_2", 3},
                                                              {"notice_3", 7},
                                                              {"notice_4", 14},
                                                              {"notice_4", 21},
                                                              {"notice_4", 28}}};
    static constexpr std::string_view kTitle = "Solitaire Nebrix";
    static constexpr std::string_view kChannelName = "Default Channel";
    static constexpr std::string_view kChannelDescription = "Generic notifications";
    static constexpr std::string_view kSmallIcon = "icon_1";
    static constexpr std::string_view kLargeIcon = "icon_2";

    void Awake() override;
    void OnDestroy() override;
    void Describe(platform::Describer& d) override;

    static void PushNotification();
    static void CancelNotification();
    // The app's focus changed: gained cancels every notification, lost schedules the series.
    static void OnApplicationFocus(bool hasFocus);

    // state.notifications: the channels and what waits for delivery.
    static void RegisterStateSection();

private:
    static void ShowNotice(std::string_view channel_id, std::string_view title,
                           std::string_view des, int timeMinutes);
    int focusListener_ = 0;
};

}  // namespace nebrix
