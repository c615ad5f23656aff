// The window build only; NoWindowPlay.cpp answers `play` in a build without SDL.
#ifdef NEBRIX_HAS_WINDOW

#include "app/Boot.h"
#include "app/AutomationConsole.h"
#include "app/Commands.h"
#include "app/OnlineServices.h"
#include "app/ContentSources.h"
#include "scenes/Scenes.h"

#include "dynlib/LazyLibrary.h"

#include "platform/App.h"
#include "platform/AppEvents.h"
#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteBaker.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <sstream>

#include <sys/resource.h>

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

constexpr double kStep = platform::Time::kFrameStep;
constexpr int kDefaultScreenshotFrames = 120;

// Taken while the program loads, as near its start as this code can get.
const auto kProcessStart = std::chrono::steady_clock::now();

// What the Splash and the first Home frame show: baked first, so the first frames wait least.
std::vector<std::string> FirstScreenSprites() {
    return {"background_home", "logo",           "progress_bg",  "progress_fill", "icon_gold",
            "icon_crystal",    "button_green",   "button_round", "icon_shop",     "avatar_default",
            "panel",           "background_map", "map_marker",   "map_lock",      "map_glow",
            "map_dot",         "map_orbit",      "map_moon",     "star_small",    "column_shade"};
}

// Software drawing pays for every pixel a sprite has beyond what it shows: the art is made for
// the window's size (which the window is known before it opens). A GPU scales for free and keeps
// the art's full size, so a resized window stays sharp.
double ArtScale(const AppOptions& options) {
    if (options.fullscreen || sdl::DetectRenderer() != sdl::RendererKind::Software) return 1;
    return std::min(
        1.0, static_cast<double>(sdl::Letterbox::Fit(options.windowW, options.windowH).scale));
}

sdl::SpriteBakerOptions BakerOptions(double artScale) {
    sdl::SpriteBakerOptions o;
    std::string root = sdl::DefaultSpriteCacheRoot();
    if (root.empty()) return o;
    std::string key = sdl::SpriteCacheKey();
    // Each art size keeps its own files.
    std::string size = "s" + std::to_string(static_cast<int>(std::lround(artScale * 1000)));
    o.cacheDir = (std::filesystem::path(root) / key / size).string();
    sdl::PruneSpriteCaches(root, key);
    return o;
}

// The music's cache: beside the art's, keyed by version and build like it.
std::string MusicCacheDir() {
    std::string sprites = sdl::DefaultSpriteCacheRoot();
    if (sprites.empty()) return {};
    std::string root = (std::filesystem::path(sprites).parent_path() / "music").string();
    std::string key = sdl::SpriteCacheKey();
    std::string dir = (std::filesystem::path(root) / key).string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return {};
    sdl::PruneSpriteCaches(root, key);
    return dir;
}

// --time-to-home: one JSON line when the first Home frame has been drawn. `monotonicNs` is
// CLOCK_MONOTONIC, the clock a parent process reads too, so a bench can time from its spawn.
void ReportFirstHomeFrame(uint64_t frames, const std::string& rendererName) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double sinceStart =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
            .count();
    std::printf(
        "{\"firstHomeFrame\":{\"monotonicNs\":%lld,\"sinceStartMs\":%.1f,"
        "\"frames\":%llu,\"maxRssKb\":%ld,\"renderer\":\"%s\"}}\n",
        static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec, sinceStart,
        static_cast<unsigned long long>(frames), usage.ru_maxrss, rendererName.c_str());
    std::fflush(stdout);
}

// Watches for the first drawn frame of "Home".
class HomeProbe {
public:
    HomeProbe(bool enabled, platform::Engine& engine, const sdl::SdlRenderer& renderer,
              const sdl::Window& window)
        : enabled_(enabled), engine_(engine), renderer_(renderer), window_(window) {}
    // True once the report is out: the caller quits.
    bool AfterTick() {
        if (!enabled_) return false;
        if (renderer_.framesDrawn() == lastFrames_) return false;
        lastFrames_ = renderer_.framesDrawn();
        // Scene lookup ignores case, so compare the same way.
        if (!IsHome(engine_.scenes().ActiveSceneName())) return false;
        ReportFirstHomeFrame(lastFrames_, window_.RendererName());
        return true;
    }

private:
    static bool IsHome(const std::string& name) {
        static constexpr std::string_view kHome = "home";
        return name.size() == kHome.size() &&
               std::equal(name.begin(), name.end(), kHome.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    }
    bool enabled_;
    platform::Engine& engine_;
    const sdl::SdlRenderer& renderer_;
    const sdl::Window& window_;
    uint64_t lastFrames_ = 0;
};

// The effects, made ahead of their first use. Music is streamed as it plays (ContentMusic), so
// no track is ever made whole as a clip: one would hold 8 MiB and pass 30 MiB while made.
std::vector<std::string> PrefetchOrder() {
    std::vector<std::string> names;
    for (const std::string& n : ContentClipNames())
        if (!ContentClipIsMusic(n)) names.push_back(n);
    return names;
}

// --script FILE: the automation console's lines, run on the window's engine before the loop,
// so any moment of play can be set up and looked at. Answers go to stderr.
bool RunScript(platform::Engine& engine, const std::string& path) {
    platform::Result<std::string> text =
        platform::BoundedInput::ReadFile(path, platform::BoundedInput::kMaxTextFileBytes);
    if (!text) {
        std::fprintf(stderr, "nebrix: --script: %s\n", text.error().c_str());
        return false;
    }
    std::istringstream in(text.value());
    AutomationConsole console(engine);
    for (std::string line; std::getline(in, line);) {
        auto answer = console.Handle(line);
        if (!answer.line.empty()) std::fprintf(stderr, "%s\n", answer.line.c_str());
        if (answer.quit) break;
    }
    return true;
}

// --frames N (or --after S: S seconds of 1/60 s frames): exactly that many ticks, one per
// rendered frame, as fast as they draw, so a screenshot shows the same moment on every machine.
// Otherwise ticks follow the wall clock at 60 Hz.
int FixedFrameCount(const AppOptions& options) {
    if (options.after)
        return std::max(1, static_cast<int>(std::ceil(*options.after / kStep - 1e-6)));
    return options.frames > 0 ? options.frames : kDefaultScreenshotFrames;
}

int RunFrames(sdl::Window& window, sdl::SdlRenderer& renderer, sdl::SdlAudio& audio,
              platform::Engine& engine, const AppOptions& options, HomeProbe& probe) {
    int frames = FixedFrameCount(options);
    for (int i = 1; i <= frames; ++i) {
        if (!window.PumpEvents(engine)) return 0;
        if (i == frames && options.screenshot) renderer.CaptureNextFrame();
        engine.Tick(kStep);
        audio.Pump();
        if (probe.AfterTick()) return 0;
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
            platform::Engine& engine, HomeProbe& probe) {
    sdl::FrameLoop loop(window, renderer, audio, engine);
    loop.Run([&probe] { return probe.AfterTick(); });
    return 0;
}

}  // namespace

int RunPlay(const AppOptions& options) {
    sdl::NoSessionBusAutolaunch();  // while this is the only thread
    // The window's libraries are opened only now, beside the boot, which needs none of them; a
    // broken install says which before the window.
    std::future<std::string> libraries = std::async(std::launch::async, [] {
        return dynlib::MissingLibraries(
            {dynlib::kSdl, dynlib::kSdlMixer, dynlib::kSdlTtf, dynlib::kSdlImage, dynlib::kCairo});
    });
    platform::Status boot = Boot(options, BootMode::Window);
    if (std::string missing = libraries.get(); !missing.empty()) {
        std::fprintf(stderr, "nebrix: no window: %s\n", missing.c_str());
        return 1;
    }
    if (!boot) {
        std::fprintf(stderr, "nebrix: %s\n", boot.error().c_str());
        return 1;
    }
    if (platform::Status fonts = sdl::TextCache::CheckFonts(sdl::TextCache::DefaultFontDirs());
        !fonts) {
        std::fprintf(stderr, "nebrix: %s\n", fonts.error().c_str());
        return 1;
    }
    platform::App::SetOpenUrls(true);
    // The art is drawn (or read from the cache) on worker threads while SDL starts up.
    const double artScale = ArtScale(options);
    sdl::SpriteBaker baker(ContentSprites(artScale), FirstScreenSprites(), BakerOptions(artScale));

    bool fixedFrames =
        options.frames > 0 || options.after.has_value() || options.screenshot.has_value();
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
    sdl::SdlRenderer renderer(*window.value(), baker.Source());
    sdl::SdlAudio audio(options.mute ? sdl::Sound::Muted : sdl::Sound::On, ContentClips(),
                        PrefetchOrder(), ContentMusic(MusicCacheDir()));
    int status = 0;
    {
        platform::Engine engine;
        auto online = OnlineServices::Start(options);
        if (!online) {
            std::fprintf(stderr, "nebrix: %s\n", online.error().c_str());
            return 1;
        }
        engine.SetAudio(&audio);
        engine.SetRenderer(&renderer);
        RegisterAllScenes();
        engine.scenes().SwitchNow(options.scene ? *options.scene : std::string(kStartupScene));
        if (options.script && !RunScript(engine, *options.script)) return 1;
        HomeProbe probe(options.timeToHome, engine, renderer, *window.value());
        status = fixedFrames ? RunFrames(*window.value(), renderer, audio, engine, options, probe)
                             : RunLoop(*window.value(), renderer, audio, engine, probe);
        // Closing the window is the player going away, as a phone app leaving the screen; the
        // window rarely reports a focus loss of its own first.
        if (!fixedFrames) platform::AppEvents::NotifyFocus(false);
    }
    Shutdown();
    return status;
}

}  // namespace nebrix

#endif  // NEBRIX_HAS_WINDOW
