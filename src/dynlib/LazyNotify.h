// libnotify's functions, and the GLib ones its callers use (found through libnotify, which needs
// GLib), opened at their first call (dynlib/LazyLibrary.h): only the desktop reminders need them.
// The build includes this header first in the sources that call the library; a function not
// listed here is a link error, never a silent load.
#pragma once

#include <libnotify/notify.h>

#include "dynlib/LazyLibrary.h"

#define g_error_free NEBRIX_LAZY(::nebrix::dynlib::kNotify, g_error_free)
#define g_object_unref NEBRIX_LAZY(::nebrix::dynlib::kNotify, g_object_unref)
#define g_type_check_instance_cast \
    NEBRIX_LAZY(::nebrix::dynlib::kNotify, g_type_check_instance_cast)
#define g_variant_new_string NEBRIX_LAZY(::nebrix::dynlib::kNotify, g_variant_new_string)
#define notify_init NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_init)
#define notify_is_initted NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_is_initted)
#define notify_notification_new NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_notification_new)
#define notify_notification_set_hint \
    NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_notification_set_hint)
#define notify_notification_set_urgency \
    NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_notification_set_urgency)
#define notify_notification_show NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_notification_show)
#define notify_uninit NEBRIX_LAZY(::nebrix::dynlib::kNotify, notify_uninit)
