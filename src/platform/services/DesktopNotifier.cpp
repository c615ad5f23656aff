/*
 * Builds a libnotify notification from a Message, sends it and reports the outcome as a Status.
 */
#include "platform/services/DesktopNotifier.h"

#include "dynlib/LazyLibrary.h"

#include <libnotify/notify.h>

namespace nebrix::platform {

namespace {

NotifyUrgency UrgencyOf(LocalNotifications::Importance importance) {
    using I = LocalNotifications::Importance;
    if (importance == I::Max) return NOTIFY_URGENCY_CRITICAL;
    // Relies on the order of the enum: Low and whatever ranks below it are shown as low urgency.
    if (importance <= I::Low) return NOTIFY_URGENCY_LOW;
    // High asks a phone to show it at once; a desktop shows every normal one at once.
    return NOTIFY_URGENCY_NORMAL;
}

}  // namespace

Status DesktopNotifier::Show(const std::string& appName, const Message& m) {
    // Comes before the first notify_ call, so a machine without the library gets a failed Status
    // instead.
    if (std::string missing = dynlib::MissingLibraries({dynlib::kNotify}); !missing.empty())
        return Status::Fail(missing);
    // Once the library is started, later calls skip notify_init and their appName has no effect
    // until Close.
    if (!notify_is_initted() && !notify_init(appName.c_str()))
        return Status::Fail("the desktop notification library did not start");
    NotifyNotification* n =
        notify_notification_new(m.title.c_str(), m.text.c_str(),
                                m.smallIconPath.empty() ? nullptr : m.smallIconPath.c_str());
    notify_notification_set_urgency(n, UrgencyOf(m.importance));
    // The string variant starts with a floating reference that the notification takes over, so it
    // needs no release here.
    if (!m.largeIconPath.empty())
        notify_notification_set_hint(n, "image-path",
                                     g_variant_new_string(("file://" + m.largeIconPath).c_str()));
    notify_notification_set_hint(n, "desktop-entry", g_variant_new_string("solitaire-nebrix"));
    if (!m.channelId.empty())
        notify_notification_set_hint(n, "x-solitaire-nebrix-channel",
                                     g_variant_new_string(m.channelId.c_str()));
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    // Copied before g_error_free releases the message; "no answer" stands in when the failure left
    // no error text.
    std::string why = error && error->message ? error->message : "no answer";
    if (error) g_error_free(error);
    // Released before the result is examined, so success and failure both give up the reference
    // made above.
    g_object_unref(G_OBJECT(n));
    if (!shown) return Status::Fail("the desktop notification service refused it: " + why);
    return Status::Ok();
}

void DesktopNotifier::Close() {
    if (notify_is_initted()) notify_uninit();
}

}  // namespace nebrix::platform
