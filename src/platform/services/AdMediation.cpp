/*
 * Keeps the current ad network in one function-local static pointer that starts null and owns
 * nothing.
 */
#include "platform/services/AdMediation.h"

namespace nebrix::platform {

namespace {
AdMediation*& Slot() {
    static AdMediation* current = nullptr;
    return current;
}
}  // namespace

AdMediation* AdMediation::Current() {
    return Slot();
}

void AdMediation::SetCurrent(AdMediation* network) {
    Slot() = network;
}

}  // namespace nebrix::platform
