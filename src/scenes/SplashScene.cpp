#include "platform/Engine.h"
#include "scenes/CommonPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/SplashController.h"

namespace nebrix {

using namespace scenekit;

void BuildSplashScene() {
    BuildPersistentServices();
    platform::GameObject* canvas = Canvas("Canvas");
    AddImage("Background", canvas, "background_home", 0, 0, 1920, 1080);
    AddImage("Logo", canvas, "logo", 0, 140, 900, 420);

    platform::Image* bar = AddImage("ProgressBar", canvas, "progress_bg", 0, -320, 1000, 64);
    platform::Image* fill = AddImage("Process", bar->gameObject(), "progress_fill", 0, 0, 980, 44);
    fill->fillMethod = platform::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    AddText("Loading", canvas, "Loading...", 40, 0, -400, 600, 60)->raycastTarget = false;

    auto* splash = platform::CreateObject("SplashController")->AddComponent<SplashController>();
    splash->processImg = fill;
    BuildSaveNotice(canvas);
}

}  // namespace nebrix
