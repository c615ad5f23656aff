#pragma once

#include "platform/GameObject.h"

namespace nebrix {

// The developer panel in the lower left of Home; its switch stays hidden in a normal run.
void BuildToolPanel(platform::GameObject* canvas);
// `--developer`: the start-up scene's marker outlives its scene, which shows the panel's switch.
void SetKeepStartupMarker(bool keep);
bool KeepStartupMarker();

}  // namespace nebrix
