/*
 * Runs the game without a window as a line-based command server: each line of standard input goes
 * to the console, and its answer goes to standard output. Start-up goes in a fixed order, from
 * boot and clock through the optional drawing target, scenes, engine and online services to the
 * first scene. A failed step prints its reason to stderr and ends with exit code 1. After that the
 * loop runs until a command asks to quit or the input ends, and both lead to the same shutdown and
 * exit code 0.
 */
#include "app/AutomationConsole.h"
#include "app/AutomationCommands.h"
#include "app/Boot.h"
#include "app/Commands.h"
#include "app/OnlineServices.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/EventLog.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "scenes/Scenes.h"

#ifdef NEBRIX_HAS_WINDOW
#include "app/ContentSources.h"
#include "dynlib/LazyLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Window.h"
#endif

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace nebrix {
namespace {

// --render: the frames are drawn by SDL's software renderer into a memory surface of the window
// size, so screenshots work without a display, a GPU or a video driver (CI, containers).
class FrameTarget {
public:
#ifdef NEBRIX_HAS_WINDOW
    platform::Status Open(int width, int height) {
        // Libraries and fonts are checked before anything is created, so a missing one gives a
        // readable reason. The window and renderer are stored only after that.
        if (std::string missing = dynlib::MissingLibraries(
                {dynlib::kSdl, dynlib::kSdlTtf, dynlib::kSdlImage, dynlib::kCairo});
            !missing.empty())
            return platform::Status::Fail(missing);
        platform::Status fonts =
            platform::sdl::TextCache::CheckFonts(platform::sdl::TextCache::DefaultFontDirs());
        if (!fonts) return fonts;
        auto w = platform::sdl::Window::OpenSurface(width, height);
        if (!w) return platform::Status::Fail(w.error());
        window_ = std::move(w.value());
        renderer_ = std::make_unique<platform::sdl::SdlRenderer>(*window_, ContentSprites());
        return platform::Status::Ok();
    }
    platform::Renderer* renderer() const {
        return renderer_.get();
    }

    AutomationConsole::Screenshotter Screenshotter() {
        return [this](const std::string& path) {
            // There is nothing to read until a first frame has been drawn. That case and a failed
            // save are both thrown as CommandError.
            std::optional<platform::sdl::Frame> frame = renderer_->ReadLastFrame();
            if (!frame)
                throw automation::CommandError("no frame has been drawn yet: advance first");
            platform::Status saved = platform::sdl::SdlRenderer::SavePng(*frame, path);
            if (!saved) throw automation::CommandError(saved.error());
            automation::Answer a;
            a["path"] = path;
            a["width"] = frame->width;
            a["height"] = frame->height;
            return a;
        };
    }

private:
    // The order of these two members matters: the renderer is built on the window, and members are
    // destroyed in reverse, so the renderer goes first.
    std::unique_ptr<platform::sdl::Window> window_;
    std::unique_ptr<platform::sdl::SdlRenderer> renderer_;
#else
    platform::Status Open(int, int) {
        return platform::Status::Fail("this build has no window backend; --render needs one");
    }
    // Null here, as in a windowed build when Open was not called; the engine then runs with no
    // renderer.
    platform::Renderer* renderer() const {
        return nullptr;
    }
    AutomationConsole::Screenshotter Screenshotter() {
        return {};
    }
#endif
};

}  // namespace

int RunAutomate(const AppOptions& options) {
    // stdout carries the protocol only: log lines go to the event capture.
    platform::Debug::SetStderr(false);
    platform::EventLog::SetEnabled(true);
    // Events are stamped with the engine's time, not the wall clock, so their times follow the
    // frames a script advances.
    platform::EventLog::SetTimeSource([] { return platform::Time::time; });

    platform::Status booted = Boot(options, BootMode::Headless);
    if (!booted) {
        std::fprintf(stderr, "nebrix automate: %s\n", booted.error().c_str());
        return 1;
    }
    // A script's wall clock moves only when it says so.
    if (!platform::Clock::IsFixed()) platform::Clock::SetFixed(platform::Clock::Now());

    // Made before the engine so it outlives every component that draws through it.
    FrameTarget target;
    if (options.render) {
        platform::Status opened = target.Open(options.windowW, options.windowH);
        if (!opened) {
            std::fprintf(stderr, "nebrix automate: --render: %s\n", opened.error().c_str());
            return 1;
        }
    }

    RegisterAllScenes();
    platform::Engine engine;
    // Kept in a local for the whole run, and declared after the engine, so it is destroyed before
    // it.
    auto online = OnlineServices::Start(options);
    if (!online) {
        std::fprintf(stderr, "nebrix automate: %s\n", online.error().c_str());
        return 1;
    }
    engine.SetRenderer(target.renderer());
    engine.scenes().SwitchNow(kStartupScene);

    AutomationConsole console(engine);
    // The screenshot callback points back to target, which is declared earlier and so outlives the
    // console.
    if (options.render) console.SetScreenshotter(target.Screenshotter());
    // Input is read only through std::cin and answers are written only through C stdio, so the two
    // libraries need not share buffers.
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        AutomationConsole::Answer answer = console.Handle(line);
        // An empty answer prints nothing, not even a newline, so a script must not wait for one
        // reply per line in that case.
        if (!answer.line.empty()) {
            std::fwrite(answer.line.data(), 1, answer.line.size(), stdout);
            std::fputc('\n', stdout);
            // Output to a pipe is normally buffered in blocks. Without the flush, a script waiting
            // for this answer before sending its next command would hang.
            std::fflush(stdout);
        }
        // Tested after the write, so the answer to the quitting command still goes out.
        if (answer.quit) break;
    }
    // The engine lets go of the renderer first, so nothing is drawn through it during shutdown.
    engine.SetRenderer(nullptr);
    Shutdown();
    return 0;
}

}  // namespace nebrix
