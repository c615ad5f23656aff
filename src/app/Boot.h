#pragma once

// Process start-up shared by every subcommand: data dir, preferences, settings, assets, random
// seed, wall clock and log.

#include "app/Commands.h"
#include "platform/Result.h"

namespace nebrix {

enum class BootMode { Window, Headless };

// Window mode also opens the log file in the data dir; headless mode logs only to the capture
// (stdout may belong to a protocol). Fails only when no data dir can be made or --now is
// unreadable.
platform::Status Boot(const AppOptions& options, BootMode mode);

}  // namespace nebrix
