/*
 * Runs the `levels` subcommand, which either checks the level layouts or has a bot play each level
 * many times and prints a Markdown table of the outcome. RunLevels parses the arguments, points
 * the resources at the assets directory and hands over to Check or Stats. The exit status is 2 for
 * a bad command line and 1 for a level that fails. Results go to stdout, errors and progress to
 * stderr.
 */
#include "app/Bot.h"
#include "app/Commands.h"
#include "board/LevelLayout.h"
#include "devtool/LevelCheck.h"
#include "devtool/LevelStats.h"

#include "platform/Resources.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace nebrix {

namespace {

// The figures of docs/levels.md.
constexpr int kDefaultGames = 2000;
constexpr uint64_t kDefaultSeed = 1;

struct LevelsArgs {
    std::string what;
    std::vector<int> levels;  // empty: every level
    int games = kDefaultGames;
    std::string bot = "good";
};

// Accepts a whole number of at least `lo`; `out` is untouched on failure. stoll stops at the first
// character it can't use, so "12x" uses 2 of 3 characters and is refused, while empty or
// overflowing text makes it throw.
bool ParseNumber(const std::string& text, long long lo, long long& out) {
    try {
        size_t used = 0;
        long long n = std::stoll(text, &used);
        if (used != text.size() || n < lo) return false;
        out = n;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// "check|stats [LEVEL...] [--games N] [--bot NAME]".
bool Parse(const std::vector<std::string>& args, LevelsArgs& out) {
    out.what = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--games" || a == "--bot") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "nebrix levels: %s needs a value\n", a.c_str());
                return false;
            }
            const std::string& v = args[++i];
            long long n = 0;
            if (a == "--bot") {
                out.bot = v;
            } else if (ParseNumber(v, 1, n) && n <= 1000000) {
                out.games = int(n);
            } else {
                std::fprintf(stderr, "nebrix levels: --games expects 1 to 1000000, not '%s'\n",
                             v.c_str());
                return false;
            }
            continue;
        }
        long long n = 0;
        // The upper bound is tested before the narrowing to int below. A level named twice is kept
        // twice.
        if (!ParseNumber(a, 1, n) || n > kLastAuthoredLevel) {
            std::fprintf(stderr, "nebrix levels: '%s' is not a level from 1 to %d\n", a.c_str(),
                         kLastAuthoredLevel);
            return false;
        }
        out.levels.push_back(int(n));
    }
    return true;
}

int Check(const LevelsArgs& a) {
    int checked = 0;
    // Takes an inclusive range, so a single level is passed as both ends. A false result ends the
    // command at the first range with a fault.
    auto run = [&](int first, int last) {
        LevelCheckReport r = CheckLevels(first, last);
        checked += r.checked;
        if (r.fault) std::fprintf(stderr, "nebrix levels check: %s\n", r.fault->c_str());
        return !r.fault;
    };
    if (a.levels.empty()) {
        if (!run(1, kLastAuthoredLevel)) return 1;
    } else {
        for (int level : a.levels)
            if (!run(level, level)) return 1;
    }
    std::printf("%d level layouts are sound\n", checked);
    return 0;
}

int Stats(const AppOptions& options, const LevelsArgs& a) {
    // The bot made here is dropped at once: only the name is tested, because SimulateLevel
    // requires one that exists.
    if (!Bot::Make(a.bot)) {
        std::fprintf(stderr, "nebrix levels: unknown bot '%s' (good, greedy)\n", a.bot.c_str());
        return 2;
    }
    uint64_t seed = options.seed.value_or(kDefaultSeed);
    std::vector<int> levels = a.levels;
    if (levels.empty())
        for (int n = 1; n <= kLastAuthoredLevel; ++n) levels.push_back(n);

    // Must outlive the SimulateLevel calls below; its first error also explains a level that
    // couldn't be played.
    SimEnvironment env;
    std::vector<LevelStatsRow> rows;
    for (int level : levels) {
        std::string name = "Level/Level" + std::to_string(level);
        auto text = platform::Resources::LoadText(name);
        if (!text) {
            std::fprintf(stderr, "nebrix levels stats: %s: the layout does not exist\n",
                         name.c_str());
            return 1;
        }
        auto parsed = ParseLevelLayout(*text, name);
        if (!parsed.ok()) {
            std::fprintf(stderr, "nebrix levels stats: %s\n", parsed.error().c_str());
            return 1;
        }
        LevelStatsRow row = DescribeLevel(level, parsed.value());
        // Each level starts from the same seed, so the seeds it gets don't depend on which other
        // levels were asked for.
        SimLevelTotals totals = SimulateLevel(level, a.games, seed, a.bot);
        if (totals.failed) {
            std::fprintf(stderr, "nebrix levels stats: level %d could not be played: %s\n", level,
                         env.firstError().c_str());
            return 1;
        }
        row.games = totals.games;
        row.wins = totals.wins;
        rows.push_back(row);
        std::fprintf(stderr, "level %d: %d of %d won\n", level, row.wins, row.games);
    }
    // Printed only once all levels are done, so a level that fails leaves no partial table.
    std::fputs(LevelStatsMarkdown(rows, a.games, seed, a.bot).c_str(), stdout);
    return 0;
}

}  // namespace

int RunLevels(const AppOptions& options, const std::vector<std::string>& args) {
    if (args.empty() || (args[0] != "check" && args[0] != "stats")) {
        std::fprintf(stderr,
                     "nebrix levels: expected 'check' or 'stats' [LEVEL...] [--games N] "
                     "[--bot NAME]\n");
        return 2;
    }
    LevelsArgs parsed;
    if (!Parse(args, parsed)) return 2;
    // Has to come before the commands run, since Stats loads its layouts by resource name.
    platform::Resources::SetRoot(platform::Resources::FindAssetsDir(nullptr, options.assets));
    return parsed.what == "check" ? Check(parsed) : Stats(options, parsed);
}

}  // namespace nebrix
