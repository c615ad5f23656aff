/*
 * Lets a bot play one level or all of them and prints statistics for each. RunSim checks its
 * arguments, points the resource loader at the assets directory, lists the levels and hands each
 * one to SimulateLevel. The totals go to ToJson or PrintRow, which derive the same averages. A
 * level that cannot be played sets the exit status to 1, and the levels after it still run.
 */
#include "app/Bot.h"
#include "app/Commands.h"
#include "devtool/LevelStats.h"

#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace nebrix {

namespace {

// Rounds to a number of decimals; dividing by a power of ten gives the double a reader expects.
double Round(double v, double unit) {
    // The reciprocal is rounded because 1 / 1e-4 need not come out as exactly 10000. With that
    // scale 0.66667 becomes 6666.7, then 6667, then 0.6667.
    double scale = std::round(1 / unit);
    return std::round(v * scale) / scale;
}

nlohmann::ordered_json ToJson(const SimLevelTotals& s) {
    double lo, hi;
    WilsonInterval(s.wins, s.games, lo, hi);
    // At least 1, so a run without games divides by one instead of zero; as a double it also keeps
    // wins / n from being an integer division: 3 wins in 4 games give 0.75.
    double n = std::max(1, s.games);
    // The stack left is averaged over the wins, while gold and seconds are averaged over all
    // games.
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

void PrintRow(const SimLevelTotals& s) {
    double lo, hi;
    WilsonInterval(s.wins, s.games, lo, hi);
    double n = std::max(1, s.games);
    std::printf("%5d %6d %6d %8.3f   [%5.3f, %5.3f] %10.2f %10.1f %9.1f %10.0f\n", s.level, s.games,
                s.wins, s.games ? s.wins / n : 0, lo, hi, s.wins ? s.stackLeft / s.wins : 0,
                s.gold / n, s.seconds / n, s.wallSeconds > 0 ? s.games / s.wallSeconds : 0);
}

}  // namespace

int RunSim(const AppOptions& options, const SimOptions& sim) {
    // The bot made here is thrown away; only whether the name is known matters.
    if (!Bot::Make(sim.bot)) {
        std::fprintf(stderr, "nebrix sim: unknown bot '%s' (good, greedy)\n", sim.bot.c_str());
        return 2;
    }
    if (sim.games <= 0) {
        std::fprintf(stderr, "nebrix sim: --games must be at least 1\n");
        return 2;
    }
    platform::Resources::SetRoot(platform::Resources::FindAssetsDir(nullptr, options.assets));
    SimEnvironment env;

    std::vector<int> levels;
    if (sim.all) {
        // Numbers without a layout are passed over, so gaps in the numbering are no failure.
        for (int n = 1; n <= 100; ++n)
            if (platform::Resources::LoadText("Level/Level" + std::to_string(n)))
                levels.push_back(n);
    } else {
        // Not probed first: a missing layout shows up as stats.failed below.
        levels.push_back(sim.level);
    }
    if (!sim.json) PrintHeader();
    int status = 0;
    for (int level : levels) {
        SimLevelTotals stats = SimulateLevel(level, sim.games, sim.seed, sim.bot);
        if (stats.failed) {
            std::fprintf(
                stderr, "nebrix sim: level %d could not be played: %s\n", level,
                env.firstError().empty() ? "the layout did not load" : env.firstError().c_str());
            status = 1;
            continue;
        }
        if (sim.json)
            std::printf("%s\n", ToJson(stats).dump().c_str());
        else
            PrintRow(stats);
        // Flushed per level, so a reader on a pipe sees each result as soon as it is ready.
        std::fflush(stdout);
    }
    return status;
}

}  // namespace nebrix
