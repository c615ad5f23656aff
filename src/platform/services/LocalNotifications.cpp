/*
 * Holds the one process-wide pointer to the current notification service, without owning it;
 * setting another simply replaces it.
 */
#include "platform/services/LocalNotifications.h"

namespace nebrix::platform {

namespace {
LocalNotifications*& Slot() {
    static LocalNotifications* current = nullptr;
    return current;
}
}  // namespace

LocalNotifications* LocalNotifications::Current() {
    return Slot();
}

void LocalNotifications::SetCurrent(LocalNotifications* service) {
    Slot() = service;
}

}  // namespace nebrix::platform
