/*
 * Builds the start-up scene, whose BufferController moves on to "Splash". SetKeepStartupMarker
 * must be called before this runs, because the flag is read once here.
 */
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "scenes/ToolPanel.h"
#include "screens/Buffer.h"
#include "screens/BufferController.h"

#include "platform/Engine.h"

namespace nebrix {

void BuildStartScene() {
    BuildPersistentServices();
    platform::GameObject* marker = platform::CreateObject("Buffer");
    marker->AddComponent<Buffer>();
    if (KeepStartupMarker()) platform::DontDestroyOnLoad(marker);
    platform::CreateObject("BufferController")->AddComponent<BufferController>();
}

}  // namespace nebrix
