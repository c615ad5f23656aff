#include "app/Bot.h"
#include "app/Commands.h"
#include "scenes/Scenes.h"

#include "platform/Debug.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace nebrix {

namespace {

struct LevelStats {
    int level = 0;
    int games = 0;
    int wins = 0;
    double stackLeft = 0, gold = 0, seconds = 0;
    double wallSeconds = 0;
    bool failed = false;
};

// Wilson score interval at 95 %.
void Wilson(int wins, int games, double& lo, double& hi) {
    if (games <= 0) {
        lo = 0;
        hi = 1;
        return;
    }
    const double z = 1.959963984540054, n = games, p = wins / n;
    double denom = 1 + z * z / n;
    double centre = (p + z * z / (2 * n)) / denom;
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denom;
    lo = std::max(0.0, centre - half);
    hi = std::min(1.0, centre + half);
}

LevelStats RunLevel(int level, const SimOptions& sim) {
    LevelStats stats;
    stats.level = level;
    auto bot = Bot::Make(sim.bot);
    auto begin = std::chrono::steady_clock::now();
    for (int g = 0; g < sim.games; ++g) {
        bot = Bot::Make(sim.bot);
        SimGameResult r = PlaySimGame(level, sim.seed + uint64_t(g), *bot);
        if (!r.loaded) {
            stats.failed = true;
            break;
        }
        ++stats.games;
        stats.gold += r.gold;
        stats.seconds += r.seconds;
        if (r.won) {
            ++stats.wins;
            stats.stackLeft += r.stackLeft;
        }
    }
    stats.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return stats;
}

// Rounds to a number of decimals; dividing by a power of ten gives the double a reader expects.
double Round(double v, double unit) {
    double scale = std::round(1 / unit);
    return std::round(v * scale) / scale;
}

nlohmann::ordered_json ToJson(const LevelStats& s) {
    double lo, hi;
    Wilson(s.wins, s.games, lo, hi);
    double n = std::max(1, s.games);
    return {{"level", s.level},
            {"games", s.games},
            {"wins", s.wins},
            {"winRate", Round(s.games ? s.wins / n : 0, 1e-4)},
            {"ci95", {Round(lo, 1e-4), Round(hi, 1e-4)}},
            {"meanStackLeft", Round(s.wins ? s.stackLeft / s.wins : 0, 1e-3)},
            {"meanGold", Round(s.gold / n, 1e-2)},
            {"meanGameSeconds", Round(s.seconds / n, 1e-3)},
            {"gamesPerSecond", Round(s.wallSeconds > 0 ? s.games / s.wallSeconds : 0, 0.1)}};
}

void PrintHeader() {
    std::printf("%5s %6s %6s %8s %17s %10s %10s %9s %10s\n", "level", "games", "wins", "winRate",
                "ci95", "stackLeft", "meanGold", "gameSecs", "games/s");
}

void PrintRow(const LevelStats& s) {
    double lo, hi;
    Wilson(s.wins, s.games, lo, hi);
    double n = std::max(1, s.games);
    std::printf("%5d %6d %6d %8.3f   [%5.3f, %5.3f] %10.2f %10.1f %9.1f %10.0f\n", s.level, s.games,
                s.wins, s.games ? s.wins / n : 0, lo, hi, s.wins ? s.stackLeft / s.wins : 0,
                s.gold / n, s.seconds / n, s.wallSeconds > 0 ? s.games / s.wallSeconds : 0);
}

}  // namespace

int RunSim(const AppOptions& options, const SimOptions& sim) {
    if (!Bot::Make(sim.bot)) {
        std::fprintf(stderr, "nebrix sim: unknown bot '%s' (good, greedy)\n", sim.bot.c_str());
        return 2;
    }
    if (sim.games <= 0) {
        std::fprintf(stderr, "nebrix sim: --games must be at least 1\n");
        return 2;
    }
    platform::Resources::SetRoot(platform::Resources::FindAssetsDir(nullptr, options.assets));
    // The sim never touches the player's store.
    platform::Prefs::OpenInMemory();
    platform::Debug::SetStderr(false);
    std::string firstError;
    int sink =
        platform::Debug::AddSink([&firstError](platform::LogLevel lvl, std::string_view text) {
            if (lvl == platform::LogLevel::Error && firstError.empty()) firstError = text;
        });
    RegisterAllScenes();

    std::vector<int> levels;
    if (sim.all) {
        for (int n = 1; n <= 100; ++n)
            if (platform::Resources::LoadText("Level/Level" + std::to_string(n)))
                levels.push_back(n);
    } else {
        levels.push_back(sim.level);
    }
    if (!sim.json) PrintHeader();
    int status = 0;
    for (int level : levels) {
        LevelStats stats = RunLevel(level, sim);
        if (stats.failed) {
            std::fprintf(stderr, "nebrix sim: level %d could not be played: %s\n", level,
                         firstError.empty() ? "the layout did not load" : firstError.c_str());
            status = 1;
            continue;
        }
        if (sim.json)
            std::printf("%s\n", ToJson(stats).dump().c_str());
        else
            PrintRow(stats);
        std::fflush(stdout);
    }
    platform::Debug::RemoveSink(sink);
    platform::Debug::SetStderr(true);
    return status;
}

}  // namespace nebrix
