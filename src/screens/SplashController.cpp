/*
 * Starts an asynchronous scene load and, once a frame until it is done, copies its progress to a
 * fill bar and the log.
 */
#include "screens/SplashController.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace nebrix {

namespace {
// Six significant digits: 0.75, not the float's 0.74999994.
std::string Short(float v) {
    // A float printed with %g takes at most 12 characters, as in -1.17549e-38, so nothing is cut.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

float SplashController::FillFor(float progress) {
    // Progress 0.45 gives 0.5 and 0.9 a full bar; the clamp holds 1, which would give 1.11, at
    // full.
    return std::clamp(progress / 0.9f, 0.f, 1.f);
}

void SplashController::Start() {
    LoadScene();
}

void SplashController::LoadScene() {
    StartRoutine(IELoadScene());
}

platform::Routine SplashController::IELoadScene() {
    auto op = platform::Engine::Current().scenes().LoadSceneAsync("Home");
    op->allowSceneActivation = true;
    while (!op->isDone) {
        float fill = FillFor(op->progress);
        if (processImg) processImg->fillAmount = fill;
        // The misspelling is the log line scripts look for.
        platform::Debug::Log("prcess" + Short(fill));
        // Gives the frame back to the engine; without it the loop would never let the frame end.
        co_await platform::NextFrame();
    }
}

void SplashController::Describe(platform::Describer& d) {
    d.Object("processImg", processImg ? processImg->gameObject() : nullptr);
    d.Value("processFill", processImg ? processImg->fillAmount : 0.f);
    NEBRIX_OPS(d, LoadScene);
}

}  // namespace nebrix
