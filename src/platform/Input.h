#pragma once

// Keyboard presses, read the way Update code reads them: Input::GetKeyDown(k) is true during the
// one frame in which k was pressed. The window backend posts presses with Engine::PostKeyDown from
// any thread; they become visible at the start of the next Tick, before Start and Update run.

#include <cstdint>

namespace nebrix::platform {

// ShiftTab is Tab pressed with Shift: it walks the focus backwards. H asks for a hint, F1 opens
// the rules.
enum class Key : int32_t { Left, Right, Up, Down, Enter, Space, U, Escape, Tab, ShiftTab, H, F1 };

namespace Input {
bool GetKeyDown(Key key);
// Whether any key was pressed this frame (lets per-frame key handlers return early).
bool AnyKeyDown();
}  // namespace Input

}  // namespace nebrix::platform
