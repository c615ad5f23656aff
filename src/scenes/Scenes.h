#pragma once

// The authored scenes: the start-up scene, "Splash", "Home" and "Game".

#include "platform/SceneManager.h"

#include <functional>
#include <vector>

namespace nebrix {

// The scene the app starts in; it only forwards to "Splash".
inline constexpr const char* kStartupScene = "Start";

// Registers every scene builder with the SceneManager. Safe to call again.
void RegisterAllScenes();

// Wires the hooks through which the lower layers open popups and reach the item buttons; the
// builders of the popup registry, the dialog and the item buttons call it. Safe to call again.
void WireLayerHooks();

// Extra work for the asynchronous load of "Home", one step per frame (the window backend
// prepares textures here). Steps run before Home's own; set before the load starts.
void SetHomePrepareSteps(std::function<std::vector<platform::SceneManager::Step>()> steps);

// One builder per scene, each in its own file.
void BuildStartScene();
void BuildSplashScene();
void BuildHomeScene();
std::vector<platform::SceneManager::Step> HomePrepareSteps();

}  // namespace nebrix
