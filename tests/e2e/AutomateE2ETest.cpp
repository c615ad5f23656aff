/*
 * Runs the built binary as a player's machine would and judges it from outside: by its answers,
 * its exit status and the files it leaves behind. Most tests start a process on the fixture's own
 * data dir, step it to a scene and send console commands. What must outlast a session is checked
 * by starting a second process on the same dir after the first has exited. The two tests that need
 * a refused start or another user go through the shell instead.
 */
#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class AutomateE2ETest : public ::testing::Test {
protected:
    std::vector<std::string> Args() const {
        return {"--data-dir", dir_.path(), "--seed", "7", "--now", "2026-12-23T10:00:00"};
    }
    // Advances in small steps until the scene is `name` (or a few seconds pass).
    static bool AdvanceUntilScene(AutomateProcess& p, const std::string& name) {
        // Up to 100 steps of 0.05 s, so about 5 s of game time. The scene is asked for before each
        // step, so a scene already reached costs no time.
        for (int i = 0; i < 100; ++i) {
            if (p.Ask(R"({"cmd":"state"})")["scene"] == name) return true;
            p.Ask(R"({"cmd":"advance","seconds":0.05})");
        }
        return false;
    }
    TempDir dir_;
};

TEST_F(AutomateE2ETest, StartsInTheStartupSceneAndReachesHomeThroughSplash) {
    auto started = std::chrono::steady_clock::now();
    AutomateProcess p(Args());
    json first = p.Ask(R"({"cmd":"state"})");
    auto firstAnswerMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // Reported, not asserted: machines under load vary.
    RecordProperty("first_answer_ms", std::to_string(firstAnswerMs));
    std::printf("[          ] first answer after %.1f ms\n", firstAnswerMs);
    ASSERT_EQ(first["ok"], true) << first;
    EXPECT_EQ(first["scene"], "Start");

    ASSERT_TRUE(AdvanceUntilScene(p, "Home"));
    json events = p.Ask(R"({"cmd":"events"})")["events"];
    std::vector<std::string> scenes;
    std::vector<double> fills;
    for (const auto& e : events) {
        if (e["type"] == "scene") scenes.push_back(e["name"]);
        // The spelling is the one the game logs, and matching anything else would leave the list
        // empty. Cutting the six letters leaves the number: "prcess 0.5" gives 0.5.
        if (e["type"] == "log" && e["text"].get<std::string>().rfind("prcess", 0) == 0)
            fills.push_back(std::stod(e["text"].get<std::string>().substr(6)));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Splash", "Home"}));
    // Must stop the test when it fails, since front() and back() below need a filled list.
    ASSERT_GE(fills.size(), 3u) << events;  // the bar moves over several frames
    EXPECT_EQ(fills.front(), 0);
    // Strictly rising: a bar that logs the same value twice fails too.
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);
    EXPECT_LE(fills.back(), 1);

    json ui = p.Ask(R"({"cmd":"state"})")["ui"];
    EXPECT_EQ(ui["HomeUIController.levelTxt"], "Level 1") << ui;

    EXPECT_EQ(p.Ask(R"({"cmd":"call","target":"HomeUIController","op":"LoadGame"})")["ok"], true);
    EXPECT_TRUE(AdvanceUntilScene(p, "Game"));
    EXPECT_EQ(p.Ask(R"({"cmd":"quit"})"), (json{{"ok", true}}));
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(AutomateE2ETest, ANewPlayersFirstGoldChangeSavesTheRecord) {
    AutomateProcess p(Args());
    ASSERT_TRUE(AdvanceUntilScene(p, "Home"));
    // Read from the game and not assumed, so a change to the starting gold does not break the
    // test.
    int gold = p.Ask(R"({"cmd":"state"})")["player"]["gold"].get<int>();
    json call =
        p.Ask(R"({"cmd":"call","target":"PlayerData","op":"ChangePlayerGold","args":[25,true]})");
    ASSERT_EQ(call["ok"], true) << call;

    json saved = p.Ask(R"({"cmd":"prefs_get","key":"PlayerData"})");
    ASSERT_EQ(saved["exists"], true) << saved;
    ASSERT_TRUE(saved.contains("text")) << saved;
    // The stored record is JSON text inside a JSON answer, hence the second parse.
    json record = json::parse(saved["text"].get<std::string>());
    EXPECT_EQ(record["gold"], gold + 25);
    // The label on screen must follow the change as well, not just the stored record.
    EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["ui"]["PlayerDataComponent.quantityTxt"],
              std::to_string(gold + 25));
    // Ends by closing the input, without a quit command, so the save must not depend on a quit.
    p.CloseInput();
    EXPECT_EQ(p.Wait(), 0);

    // The next run reads it back from the data dir.
    AutomateProcess again(Args());
    // Asked straight after the start, with no step to Home: the record is already loaded by the
    // first answer.
    json state = again.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["player"]["gold"], gold + 25) << state;
}

// Two games on one dir used to save their own records over each other's.
TEST_F(AutomateE2ETest, ASecondGameOnTheSameDataDirSaysSoAndTheFirstLosesNothing) {
    AutomateProcess first(Args());
    ASSERT_TRUE(AdvanceUntilScene(first, "Home"));
    int gold = first.Ask(R"({"cmd":"state"})")["player"]["gold"].get<int>();
    const char* gain =
        R"({"cmd":"call","target":"PlayerData","op":"ChangePlayerGold","args":[100,true]})";
    ASSERT_EQ(first.Ask(gain)["ok"], true);

    // A separate dir, so that capturing the error text adds nothing to the data dir under test.
    TempDir out;
    const std::string err = out.path() + "/stderr";
    // The empty input means that a second game which did start would meet the end of input and
    // stop, instead of leaving the shell call waiting.
    const std::string cmd = std::string("'") + NEBRIX_BINARY + "' automate --data-dir '" +
                            dir_.path() + "' </dev/null >/dev/null 2>'" + err + "'";
    int rc = std::system(cmd.c_str());
    // The exit status below has a meaning only for a process that exited by itself.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_NE(WEXITSTATUS(rc), 0);
    std::ifstream in(err);
    std::string said(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    // The message has to name the dir, so the player can tell which game is in the way.
    EXPECT_NE(said.find(dir_.path()), std::string::npos) << said;

    // The second gain comes after the refused start. Only if both gains are kept does the relaunch
    // show 200 more; a first game that lost its hold on the store would show less.
    ASSERT_EQ(first.Ask(gain)["ok"], true);
    EXPECT_EQ(first.Ask(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(first.Wait(), 0);
    AutomateProcess again(Args());
    EXPECT_EQ(again.Ask(R"({"cmd":"state"})")["player"]["gold"], gold + 200);
}

// Root writes anywhere: the player is uid 65534, for whom the dir is read-only from the start.
TEST_F(AutomateE2ETest, AReadOnlyDataDirStillStartsAndTellsTheProgressIsNotSaved) {
    // Switching to another user takes root, so elsewhere the test is skipped, not failed.
    if (geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "needs root and setpriv to play as another user";
    // A dir from mkdtemp is open to its owner alone. With 0755 the other user can enter and read
    // it but not create files in it.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    TempDir out;
    ASSERT_EQ(chmod(out.path().c_str(), 0777), 0);
    const std::string answers = out.path() + "/answers";
    // The whole session is piped in at once: 3 s of game time to get past the start-up, one state
    // request, then quit. The status that comes back is the game's, as the last command in the
    // pipe.
    const std::string cmd =
        std::string(
            "printf '%s\\n' '{\"cmd\":\"advance\",\"seconds\":3}' '{\"cmd\":\"state\"}' "
            "'{\"cmd\":\"quit\"}' | setpriv --reuid=65534 --regid=65534 --clear-groups '") +
        NEBRIX_BINARY + "' automate --data-dir '" + dir_.path() + "' >'" + answers +
        "' 2>/dev/null";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    std::ifstream in(answers);
    // Each request gets its own answer line; only the state answer carries a scene, so that is the
    // one kept.
    std::string line, state;
    while (std::getline(in, line))
        if (line.find("\"scene\"") != std::string::npos) state = line;
    // Parsing an empty string would throw and hide the real cause.
    ASSERT_FALSE(state.empty());
    json ui = json::parse(state)["ui"];
    EXPECT_EQ(ui["SaveNotice.noticeTxt"],
              "Progress can't be saved this session: the save file cannot be opened.");
    EXPECT_FALSE(fs::exists(dir_.path() + "/prefs.sqlite3"));
}

TEST_F(AutomateE2ETest, MalformedLinesAreAnsweredAndEndOfInputExitsCleanly) {
    AutomateProcess p(Args());
    // In turn: no JSON at all, JSON cut short, valid JSON that is not an object, and an object
    // with an unknown command. Each must be answered with an error and leave the console running.
    for (const char* line : {"garbage", "{\"cmd\":", "42", R"({"cmd":"warp"})"}) {
        SCOPED_TRACE(line);
        json a = p.Ask(line);
        EXPECT_EQ(a["ok"], false);
        EXPECT_TRUE(a["error"].is_string());
    }
    EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["ok"], true);
    p.CloseInput();
    // All five answers have been read, so any further line would be stray output. Nothing comes
    // back here because the stream has ended.
    EXPECT_FALSE(
        p.ReadLine(std::chrono::seconds(10)).has_value());  // nothing but answers on stdout
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(AutomateE2ETest, AnUnreadablePreferenceFileIsKeptAndTheSessionRunsInMemory) {
    const std::string path = dir_.path() + "/prefs.sqlite3";
    // Filled with one repeated byte, so it lacks the header an SQLite file starts with.
    const std::string garbage(4096, '\x5a');
    std::ofstream(path, std::ios::binary) << garbage;
    {
        // This process lives in its own block and has exited before the file is read back.
        AutomateProcess p(Args());
        ASSERT_TRUE(AdvanceUntilScene(p, "Home"));
        // The player hears of it in the window, not only in a log they never read.
        json ui = p.Ask(R"({"cmd":"state"})")["ui"];
        ASSERT_TRUE(ui.contains("SaveNotice.noticeTxt")) << ui;
        EXPECT_NE(ui["SaveNotice.noticeTxt"].get<std::string>().find("the save file is damaged"),
                  std::string::npos)
            << ui;
        // Preferences still work within the session, although nothing reaches the damaged file.
        EXPECT_EQ(p.Ask(R"({"cmd":"prefs_set","key":"k","int":1})")["ok"], true);
        EXPECT_EQ(p.Ask(R"({"cmd":"prefs_get","key":"k"})")["int"], 1);
        EXPECT_EQ(p.Ask(R"({"cmd":"quit"})")["ok"], true);
        EXPECT_EQ(p.Wait(), 0);
    }
    std::ifstream in(path, std::ios::binary);
    // Byte for byte the same: the file is neither repaired nor replaced, so its content can still
    // be rescued.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(AutomateE2ETest, AnUnreadableNowStopsBeforeTheConsoleStarts) {
    AutomateProcess p({"--data-dir", dir_.path(), "--now", "yesterday"});
    // No line arrives because the output closes when the process exits.
    EXPECT_FALSE(p.ReadLine(std::chrono::seconds(10)).has_value());
    EXPECT_EQ(p.Wait(), 1);
    // No store was created either, so the time is checked before the data dir is put to use.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/prefs.sqlite3"));
}

}  // namespace
}  // namespace nebrix::testing
