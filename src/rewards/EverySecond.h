#pragma once

// The check loop of the timed offers and the Home badges: once at once, then every second, for
// as long as the component that started it is shown (hiding it ends the loop; showing it again
// starts a fresh one).

#include "platform/Routine.h"

#include <functional>

namespace nebrix {

platform::Routine EverySecond(std::function<void()> check);

}  // namespace nebrix
