/*
 * Starts the automated game twice, once with its default arguments and once with offscreen
 * rendering, plays each run into a level and then searches the process's memory map for library
 * names. The map exists only while the child runs, so it is read before the quit request, and the
 * exit status is checked last. A library counts as used when its name appears anywhere in the map
 * text.
 */
#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

// Linux lists the files mapped into a process here. If the file cannot be opened the result is an
// empty string.
std::string Maps(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Headless play maps none of what only a window, a desktop or a server connection needs; the
// offscreen renderer opens its libraries when it starts. Each case plays into a level first.
TEST(HeadlessLibraries, OnlyWhatTheRunNeedsIsMapped) {
    struct Case {
        std::vector<std::string> args;
        // Names are matched as substrings, so "libSDL2" in an absent list also rules out
        // libSDL2_ttf and libSDL2-2.0.so.
        std::vector<std::string> mapped, absent;
    };
    const std::vector<Case> cases = {
        {{},
         {"libsqlite3.so"},
         {"libSDL2", "libcairo.so", "libcurl.so", "libnotify.so", "libpq.so", "libglib-2.0.so"}},
        {{"--render", "--window", "320x180"},
         {"libSDL2-2.0.so", "libSDL2_ttf", "libcairo.so"},
         {"libcurl.so", "libnotify.so", "libpq.so"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> args = {"--data-dir", dir.path(), "--seed", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        AutomateProcess p(args);
        ASSERT_EQ(p.Ask(R"({"cmd":"advance","seconds":4})")["ok"], true);
        ASSERT_EQ(p.Ask(R"({"cmd":"load_scene","name":"Game"})")["ok"], true);
        ASSERT_EQ(p.Ask(R"({"cmd":"advance","seconds":3})")["ok"], true);
        const std::string maps = Maps(p.pid());
        // An empty map would pass every absence check below, so it has to be ruled out first.
        ASSERT_FALSE(maps.empty());
        for (const std::string& lib : c.mapped)
            EXPECT_NE(maps.find(lib), std::string::npos) << lib << " with " << c.args.size();
        for (const std::string& lib : c.absent)
            EXPECT_EQ(maps.find(lib), std::string::npos) << lib << " with " << c.args.size();
        p.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(p.Wait(), 0);
    }
}

}  // namespace
}  // namespace nebrix::testing
