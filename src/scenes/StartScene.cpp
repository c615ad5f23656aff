#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/Buffer.h"
#include "screens/BufferController.h"

#include "platform/Engine.h"

namespace nebrix {

void BuildStartScene() {
    BuildPersistentServices();
    platform::CreateObject("Buffer")->AddComponent<Buffer>();
    platform::CreateObject("BufferController")->AddComponent<BufferController>();
}

}  // namespace nebrix
