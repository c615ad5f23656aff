#include "platform/services/Analytics.h"

namespace nebrix::platform {

namespace {
Analytics*& Slot() {
    static Analytics* current = nullptr;
    return current;
}
}  // namespace

Analytics* Analytics::Current() {
    return Slot();
}

void Analytics::SetCurrent(Analytics* service) {
    Slot() = service;
}

}  // namespace nebrix::platform
