/*
 * Builds the loading scene in one pass: the persistent services, then the canvas with its
 * backdrop, sparks, logo and progress bar. The SplashController comes after the bar because it is
 * handed the fill image.
 */
#include "platform/Engine.h"
#include "scenes/CommonPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "screens/SplashController.h"
#include "screens/Stone.h"

namespace nebrix {

using namespace scenekit;

void BuildSplashScene() {
    BuildPersistentServices();
    platform::GameObject* canvas = Canvas("Canvas");
    AddImage("Background", canvas, "background_home", 0, 0, 1920, 1080);
    // Sparks rise from below the bar while Home loads; they leave with the Splash.
    constexpr float kSparks[][3] = {{-700, -560, 4}, {-420, -640, 6}, {-150, -600, 3},
                                    {180, -680, 5},  {460, -580, 4},  {760, -650, 6}};
    // Each entry is x, y and speed. The canvas is 1080 high, so its bottom edge is at -540;
    // heights from -560 to -680 start the sparks below it, and the differing speeds keep them from
    // rising as one row.
    for (const auto& at : kSparks) {
        platform::Image* spark = AddImage("Spark", canvas, "star_small", at[0], at[1], 34, 34);
        spark->raycastTarget = false;
        spark->gameObject()->AddComponent<Stone>()->speed = at[2];
    }
    AddImage("Logo", canvas, "logo", 0, 140, 900, 420);

    platform::Image* bar = AddImage("ProgressBar", canvas, "progress_bg", 0, -320, 1000, 64);
    platform::Image* fill = AddImage("Process", bar->gameObject(), "progress_fill", 0, 0, 980, 44);
    fill->fillMethod = platform::FillMethod::Horizontal;
    // Starts the bar empty.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    platform::Text* loading = AddText("Loading", canvas, "Loading...", 40, 0, -400, 600, 60);
    loading->raycastTarget = false;
    StyleText(loading, TextLook::Ice);

    auto* splash = platform::CreateObject("SplashController")->AddComponent<SplashController>();
    splash->processImg = fill;
    BuildSaveNotice(canvas);
}

}  // namespace nebrix
