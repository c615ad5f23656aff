#pragma once

// The subcommands of the `nebrix` executable and the options they share.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nebrix {

struct AppOptions {
    std::optional<std::string> dataDir, assets, now;
    std::optional<uint64_t> seed;
    std::optional<std::string> backend;  // embedded, off or a server address
    int windowW = 1280, windowH = 720;
    bool fullscreen = false, mute = false;
    std::optional<std::string> screenshot;
    std::optional<std::string> scene;   // start in this scene instead of the start-up scene
    std::optional<std::string> script;  // automation lines run before the window loop
    int frames = 0;
    std::optional<double> after;  // play: seconds of game time before the screenshot and quit
    bool timeToHome = false;      // play: report the first drawn Home frame, then quit (benches)
    bool render = false;          // automate: draw every frame (screenshots)
    bool developer = false;       // the developer panel's switch shows in Home
};

struct SimOptions {
    int level = 1;
    int games = 100;
    uint64_t seed = 1;
    bool all = false;
    bool json = false;
    std::string bot = "good";
};

// Each returns the process exit status.
int RunPlay(const AppOptions& options);
int RunAutomate(const AppOptions& options);
int RunSim(const AppOptions& options, const SimOptions& sim);
int RunLevels(const AppOptions& options, const std::vector<std::string>& args);
// Delivers the due reminders (or, with listOnly, prints the schedule).
int RunRemind(const AppOptions& options, bool listOnly);

}  // namespace nebrix
