/*
 * Runs the config command inside the test process and compares the status and printed text of each
 * step. All steps that name the SQLite file share it, so what one sets, loads or unsets is what
 * the later ones find, and their order matters.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "e2e/AutomateProcess.h"
#include "server/ServiceCommands.h"

namespace nebrix::server {
namespace {

struct CommandRun {
    int status;
    std::string out;
};

CommandRun Config(const std::vector<std::string>& args) {
    // The command prints to a FILE, so a temporary one captures the text. It must be rewound
    // before reading, or the read would start at the end of what was written.
    std::FILE* out = std::tmpfile();
    int status = ConfigCommand(args, out);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    std::fclose(out);
    return {status, text};
}

TEST(ServiceCommands, ConfigSetsListsLoadsAndRefusesWhatItCannotKeep) {
    nebrix::testing::TempDir dir;
    const std::string db = "sqlite:" + dir.path() + "/s.sqlite3";
    std::ofstream(dir.path() + "/good.json") << R"({"CanShowAds": false, "ESTShowAds": 120})";
    std::ofstream(dir.path() + "/nested.json") << R"({"LevelShowAds": 3, "x": {"y": 1}})";
    std::ofstream(dir.path() + "/list.json") << R"([1, 2])";
    // Status 2 stands for a wrongly formed command, such as a missing value or no --db, and 1 for
    // a well-formed one that could not be carried out. The list step shows LevelShowAds still at
    // 4, so the 3 in the refused nested.json was not kept. A key of 65 characters and an empty key
    // are both refused.
    struct Step {
        std::vector<std::string> args;
        int status;
        std::string out;
    } steps[] = {
        {{"set", "LevelShowAds", "4", "--db", db}, 0, ""},
        {{"get", "LevelShowAds", "--db", db}, 0, "4\n"},
        {{"load", dir.path() + "/good.json", "--db", db}, 0, "loaded 2 values\n"},
        // A file with one bad value changes nothing, not even its good ones.
        {{"load", dir.path() + "/nested.json", "--db", db}, 1, ""},
        {{"load", dir.path() + "/list.json", "--db", db}, 1, ""},
        {{"load", dir.path() + "/missing.json", "--db", db}, 1, ""},
        {{"list", "--db", db}, 0, "CanShowAds=false\nESTShowAds=120\nLevelShowAds=4\n"},
        {{"unset", "ESTShowAds", "--db", db}, 0, ""},
        {{"unset", "ESTShowAds", "--db", db}, 1, ""},
        {{"get", "ESTShowAds", "--db", db}, 1, ""},
        {{"set", std::string(65, 'k'), "1", "--db", db}, 1, ""},
        {{"set", "", "1", "--db", db}, 1, ""},
        {{"set", "OnlyKey", "--db", db}, 2, ""},
        {{"frobnicate", "--db", db}, 2, ""},
        {{"list"}, 2, ""},
        {{"list", "--db", "mysql://nowhere"}, 1, ""},
    };
    for (const Step& s : steps) {
        CommandRun r = Config(s.args);
        EXPECT_EQ(r.status, s.status) << ::testing::PrintToString(s.args);
        EXPECT_EQ(r.out, s.out) << ::testing::PrintToString(s.args);
    }
}

}  // namespace
}  // namespace nebrix::server
