/*
 * Wires the layer hooks, then registers the scene builders; Home also hands over the steps for its
 * asynchronous load.
 */
#include "scenes/Scenes.h"

#include "scenes/GameScene.h"

namespace nebrix {

void RegisterAllScenes() {
    WireLayerHooks();
    platform::SceneManager::Register(kStartupScene, BuildStartScene);
    platform::SceneManager::Register("Splash", BuildSplashScene);
    platform::SceneManager::Register("Home", BuildHomeScene, HomePrepareSteps);
    RegisterGameScene();
}

}  // namespace nebrix
