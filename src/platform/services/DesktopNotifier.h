// DesktopNotifier: shows one notification now through the desktop's notification service
// (freedesktop Notifications on the session D-Bus, via libnotify).
//
// Contract:
// - Show() blocks until the service answers (or libnotify's own D-Bus timeout) and says whether
//   it took the notification. Icons are absolute paths of image files; an empty one is left out.
// - `appName` names the sender to the service (set at the first Show of the process).
// - For `nebrix remind`, not for the frame thread.
#pragma once

#include <string>

#include "platform/Result.h"
#include "platform/services/LocalNotifications.h"

namespace nebrix::platform {

class DesktopNotifier {
public:
    struct Message {
        std::string title, text;
        std::string smallIconPath, largeIconPath;
        std::string channelId;
        LocalNotifications::Importance importance = LocalNotifications::Importance::Default;
    };

    static Status Show(const std::string& appName, const Message& message);
    // Lets go of the library's connection; the next Show starts it again.
    static void Close();
};

}  // namespace nebrix::platform
