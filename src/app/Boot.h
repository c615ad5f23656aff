#pragma once

// Process start-up shared by every subcommand: data dir, preferences, settings, assets, random
// seed, wall clock and log.

#include "app/Commands.h"
#include "platform/Result.h"

namespace nebrix {

enum class BootMode { Window, Headless };

// Window mode also opens the log file in the data dir; headless mode logs only to the capture
// (stdout may belong to a protocol). Fails when no data dir can be made, when another game is
// running on it (the data dir lock; a dir where no lock file can be made, read-only, only warns),
// or when --now is unreadable. A store that cannot be opened
// does not fail the boot: the run goes on in memory and the player is told (Prefs::OpenFallback).
// Call Shutdown before the process returns from main: it writes the last pending save.
platform::Status Boot(const AppOptions& options, BootMode mode);
void Shutdown();

}  // namespace nebrix
