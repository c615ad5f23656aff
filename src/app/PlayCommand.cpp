// The window build only; NoWindowPlay.cpp answers `play` in a build without SDL.
#ifdef NEBRIX_HAS_WINDOW

#include "app/Boot.h"
#include "app/AutomationConsole.h"
#include "app/Commands.h"
#include "scenes/Scenes.h"

#include "platform/App.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig (under the sprites' cairo text) keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
#endif

namespace nebrix {
namespace {

namespace sdl = platform::sdl;

constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxCatchUp = 4;
constexpr int kDefaultScreenshotFrames = 120;

// The home music is wanted first (the Splash hands over to Home within seconds), then the
// effects, then the level tracks.
std::vector<std::string> PrefetchOrder() {
    std::vector<std::string> names = sdl::ContentClipNames();
    auto home = std::find(names.begin(), names.end(), "home");
    if (home != names.end()) std::rotate(names.begin(), home, home + 1);
    return names;
}

// --script FILE: the automation console's lines, run on the window's engine before the loop,
// so any moment of play can be set up and looked at. Answers go to stderr.
bool RunScript(platform::Engine& engine, const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "nebrix: --script: cannot read %s\n", path.c_str());
        return false;
    }
    AutomationConsole console(engine);
    for (std::string line; std::getline(in, line);) {
        auto answer = console.Handle(line);
        if (!answer.line.empty()) std::fprintf(stderr, "%s\n", answer.line.c_str());
        if (answer.quit) break;
    }
    return true;
}

// --frames N: exactly N ticks, one per rendered frame, so a screenshot shows the same moment on
// every machine. Otherwise ticks follow the wall clock at 60 Hz.
int RunFrames(sdl::Window& window, sdl::SdlRenderer& renderer, sdl::SdlAudio& audio,
              platform::Engine& engine, const AppOptions& options) {
    int frames = options.frames > 0 ? options.frames : kDefaultScreenshotFrames;
    for (int i = 1; i <= frames; ++i) {
        if (!window.PumpEvents(engine)) return 0;
        if (i == frames && options.screenshot) renderer.CaptureNextFrame();
        engine.Tick(static_cast<float>(kStep));
        audio.Pump();
    }
    if (!options.screenshot) return 0;
    auto frame = renderer.TakeCapture();
    if (!frame) {
        std::fprintf(stderr, "nebrix: the last frame couldn't be read back\n");
        return 1;
    }
    platform::Status saved = sdl::SdlRenderer::SavePng(*frame, *options.screenshot);
    if (!saved) {
        std::fprintf(stderr, "nebrix: --screenshot: %s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}

int RunLoop(sdl::Window& window, sdl::SdlRenderer& renderer, sdl::SdlAudio& audio,
            platform::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double pending = kStep;  // the first frame ticks at once
    while (window.PumpEvents(engine)) {
        auto now = Clock::now();
        pending = std::min(pending + std::chrono::duration<double>(now - last).count(),
                           kMaxCatchUp * kStep);
        last = now;
        int steps = static_cast<int>(pending / kStep);
        if (steps == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        for (int i = 0; i < steps; ++i) {
            // Catching up draws only the last of the steps; presenting waits for the display.
            engine.SetRenderer(i + 1 == steps ? &renderer : nullptr);
            engine.Tick(static_cast<float>(kStep));
            audio.Pump();
        }
        pending -= steps * kStep;
    }
    return 0;
}

}  // namespace

int RunPlay(const AppOptions& options) {
    platform::Status boot = Boot(options, BootMode::Window);
    if (!boot) {
        std::fprintf(stderr, "nebrix: %s\n", boot.error().c_str());
        return 1;
    }
    platform::App::SetOpenUrls(true);

    bool fixedFrames = options.frames > 0 || options.screenshot.has_value();
    sdl::WindowOptions wo;
    wo.width = options.windowW;
    wo.height = options.windowH;
    wo.display = options.fullscreen ? sdl::Display::Fullscreen : sdl::Display::Windowed;
    wo.vsync = fixedFrames ? sdl::VSync::Off : sdl::VSync::On;
    auto window = sdl::Window::Open(wo);
    if (!window) {
        std::fprintf(stderr, "nebrix: no window: %s\n", window.error().c_str());
        return 1;
    }

    // Declared before the engine so they outlive every component that talks to them.
    sdl::SdlRenderer renderer(*window.value(), sdl::ContentSprites());
    sdl::SdlAudio audio(options.mute ? sdl::Sound::Muted : sdl::Sound::On, sdl::ContentClips(),
                        PrefetchOrder());
    int status = 0;
    {
        platform::Engine engine;
        engine.SetAudio(&audio);
        engine.SetRenderer(&renderer);
        SetHomePrepareSteps([r = &renderer] { return r->PrepareSteps(); });
        RegisterAllScenes();
        engine.scenes().SwitchNow(options.scene ? *options.scene : std::string(kStartupScene));
        if (options.script && !RunScript(engine, *options.script)) return 1;
        status = fixedFrames ? RunFrames(*window.value(), renderer, audio, engine, options)
                             : RunLoop(*window.value(), renderer, audio, engine);
        SetHomePrepareSteps({});
    }
    return status;
}

}  // namespace nebrix

#endif  // NEBRIX_HAS_WINDOW
