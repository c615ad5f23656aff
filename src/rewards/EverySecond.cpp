/*
 * Calls the check, waits one second, and repeats without end.
 */
#include "rewards/EverySecond.h"

namespace nebrix {

platform::Routine EverySecond(std::function<void()> check) {
    for (;;) {
        check();
        co_await platform::Wait(1.f);
    }
}

}  // namespace nebrix
