/*
 * Turns the command line into one AppOptions, plus a SimOptions and a few locals, and passes them
 * to the one Run function that was asked for. The top-level app and the subcommands bind their
 * options to the same variables, so a value lands in the same place wherever it was given. After
 * parsing, main checks what CLI11 cannot check per option, settles the seed, and dispatches. With
 * no subcommand the game itself starts.
 */
#include "app/Commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// "1280x720" into width and height; false for anything else.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    int width = 0, height = 0;
    char x = 0, extra = 0;
    // Exactly 3 means width, separator and height were read and nothing followed. "1280x720" gives
    // 3, "1280x" gives 2, and "1280x720p" gives 4 because the last %c catches the trailing
    // character.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3) return false;
    if ((x != 'x' && x != 'X') || width < 64 || height < 64 || width > 16384 || height > 16384)
        return false;
    // Written only after every check has passed, so a refused text leaves the caller's size as it
    // was.
    w = width;
    h = height;
    return true;
}

// Skip is for a command that defines --seed itself: CLI11 refuses a second option of the same name
// on one command.
enum class SeedOption { Add, Skip };

// The options are bound by reference and filled during parse, so o must outlive the parsing.
void AddCommonOptions(CLI::App& cmd, nebrix::AppOptions& o, SeedOption seed = SeedOption::Add) {
    cmd.add_option("--data-dir", o.dataDir, "where the preferences and the log live");
    if (seed == SeedOption::Add) cmd.add_option("--seed", o.seed, "seed of every random draw");
    cmd.add_option("--now", o.now, "wall clock as local time, e.g. 2026-12-23T10:00:00");
    cmd.add_option("--assets", o.assets, "the assets directory");
    cmd.add_option("--backend", o.backend,
                   "the game backend: embedded (default), off, or a nebrix-server address");
    cmd.add_flag("--developer", o.developer,
                 "show the developer panel's switch in Home (it still asks for the access code)");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solitaire Nebrix: Tri-Peaks solitaire among the planets"};
    // None or one: a bare call is allowed and ends in RunPlay, while two subcommands together are
    // refused.
    app.require_subcommand(0, 1);

    nebrix::AppOptions options;
    nebrix::SimOptions sim;
    std::string window;
    std::vector<std::string> levelsArgs;

    AddCommonOptions(app, options);
    // Applied both to the app and to play, so these options work with or without the word "play".
    auto addPlayOptions = [&](CLI::App& cmd) {
        cmd.add_option("--window", window, "window size WxH");
        cmd.add_flag("--fullscreen", options.fullscreen, "start in full screen");
        cmd.add_flag("--mute", options.mute, "no sound");
        cmd.add_option("--screenshot", options.screenshot,
                       "write a PNG of the last frame and quit");
        cmd.add_option("--scene", options.scene, "start in this scene (to look at it)");
        cmd.add_option("--script", options.script,
                       "run these automation lines first (to look at a moment of play)");
        cmd.add_option("--frames", options.frames,
                       "quit after this many frames (0: run until closed)")
            ->check(CLI::Range(0, kIntMax));
        cmd.add_option("--after", options.after,
                       "quit (and take the --screenshot) after this many seconds of game time")
            ->check(CLI::Range(0.0, 86400.0));
        // For the start-up benchmark; not a player's option.
        cmd.add_flag("--time-to-home", options.timeToHome,
                     "print when the first Home frame is drawn, then quit")
            ->group("");
    };
    // Options given before the subcommand work for every command.
    addPlayOptions(app);

    CLI::App* play = app.add_subcommand("play", "the game in a window (default)");
    AddCommonOptions(*play, options);
    addPlayOptions(*play);

    CLI::App* automate =
        app.add_subcommand("automate", "the game headless, driven by JSON lines on stdin");
    AddCommonOptions(*automate, options);
    automate->add_flag("--render", options.render,
                       "draw every frame offscreen (enables the screenshot command)");
    automate->add_option("--window", window, "frame size WxH when rendering (default 1280x720)");

    CLI::App* simCmd = app.add_subcommand("sim", "play levels with a bot and print statistics");
    // sim keeps its own --seed, bound to sim.seed below; the two seeds are brought together after
    // parsing.
    AddCommonOptions(*simCmd, options, SeedOption::Skip);
    simCmd->add_option("--level", sim.level, "level to play")->check(CLI::Range(1, kIntMax));
    simCmd->add_option("--games", sim.games, "games per level")->check(CLI::Range(1, kIntMax));
    simCmd->add_option("--seed", sim.seed, "seed of the first game (and of every random draw)");
    simCmd->add_option("--bot", sim.bot, "bot strategy");
    simCmd->add_flag("--all", sim.all, "every level");
    simCmd->add_flag("--json", sim.json, "print JSON");

    CLI::App* levels =
        app.add_subcommand("levels", "check the level layouts or print their statistics");
    AddCommonOptions(*levels, options);
    // Taken as plain words and passed on to RunLevels, which has to make sense of them.
    levels->add_option("args", levelsArgs, "check | stats [LEVEL...]")->required();
    // 0 stands for "not given"; the range check starts at 1, so a user cannot enter it. An empty
    // levelsBot plays the same part.
    int levelsGames = 0;
    std::string levelsBot;
    levels->add_option("--games", levelsGames, "stats: games a level (default 2000)")
        ->check(CLI::Range(1, 1000000));
    levels->add_option("--bot", levelsBot, "stats: the bot that plays");

    CLI::App* remind = app.add_subcommand(
        "remind", "deliver the reminders that are due through the desktop's notifications");
    // Bound one by one instead of through AddCommonOptions, because RunRemind reads only the data
    // dir and the time.
    remind->add_option("--data-dir", options.dataDir, "where the game keeps its schedule");
    remind->add_option("--now", options.now, "wall clock as local time, e.g. 2026-12-23T10:00:00");
    bool remindList = false;
    remind->add_flag("--list", remindList, "print what is scheduled and deliver nothing");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help this way too; exit() prints the help or the error and returns the
        // matching exit code.
        return app.exit(e);
    }

    // Checked here once, since the app, play and automate all write to the same string. Empty
    // means the option was absent and the size in options stands.
    if (!window.empty() && !ParseWindowSize(window, options.windowW, options.windowH)) {
        std::fprintf(stderr, "nebrix: --window expects WxH, e.g. 1280x720\n");
        return 2;
    }
    // A frame count of 0 means no limit, so --after together with --frames 0 is no conflict.
    if (options.after && options.frames > 0) {
        std::fprintf(stderr, "nebrix: give either --frames or --after, not both\n");
        return 2;
    }
    // sim's --seed is its game seed; it also seeds the process unless one was given before "sim".
    if (simCmd->parsed() && !options.seed) options.seed = sim.seed;

    if (remind->parsed()) return nebrix::RunRemind(options, remindList);
    if (automate->parsed()) return nebrix::RunAutomate(options);
    if (simCmd->parsed()) return nebrix::RunSim(options, sim);
    if (levels->parsed()) {
        // CLI11 has already taken these two flags out of the words, so they are put back as text
        // for RunLevels: "levels stats 5 --games 500" arrives as stats, 5, --games, 500.
        if (levelsGames > 0) {
            levelsArgs.push_back("--games");
            levelsArgs.push_back(std::to_string(levelsGames));
        }
        if (!levelsBot.empty()) {
            levelsArgs.push_back("--bot");
            levelsArgs.push_back(levelsBot);
        }
        return nebrix::RunLevels(options, levelsArgs);
    }
    // Reached by "play" and by a call without a subcommand alike, which is why play is never
    // tested for.
    return nebrix::RunPlay(options);
}
