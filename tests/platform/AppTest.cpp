/*
 * Checks how the data directory is chosen and what happens to a URL the game asks to open. The URL
 * tests watch two outlets: the event log, which records each request, and a fake launcher that
 * shows what was really started. Both the log switch and the open-URLs switch are global, so the
 * fixture sets them up and puts them back around each test.
 */
#include "platform/App.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Debug.h"
#include "platform/EventLog.h"
#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedEnv;
using test::ScopedTempDir;

// Each row makes one more source absent or empty, so the next one in line has to win. An empty
// variable counts as unset: the third row has an empty NEBRIX_DATA_DIR and lands in the XDG dir.
// The flag and NEBRIX_DATA_DIR are used as given, while the XDG and home paths get the game's own
// folder added.
TEST(AppTest, DataDirComesFromFlagThenEnvironmentThenHome) {
    ScopedTempDir dir;
    struct Case {
        std::optional<std::string> flag, nebrix, xdg, home;
        std::string expected;
    } cases[] = {
        {dir.File("flag"), dir.File("env"), dir.File("xdg"), dir.File("home"), dir.File("flag")},
        {std::nullopt, dir.File("env"), dir.File("xdg"), dir.File("home"), dir.File("env")},
        {std::nullopt, "", dir.File("xdg"), dir.File("home"), dir.File("xdg/solitaire-nebrix")},
        {std::nullopt, std::nullopt, "", dir.File("home"),
         dir.File("home/.local/share/solitaire-nebrix")},
    };
    for (const auto& c : cases) {
        ScopedEnv a("NEBRIX_DATA_DIR", c.nebrix);
        ScopedEnv b("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        auto resolved = App::ResolveDataDir(c.flag);
        ASSERT_TRUE(resolved.ok()) << resolved.error();
        EXPECT_EQ(resolved.value(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "the dir is created";
    }
    // A regular file stands where a parent directory is needed, so the directory cannot be made
    // and the call must report an error.
    dir.Write("file", "x");
    EXPECT_FALSE(App::ResolveDataDir(dir.File("file/sub")).ok());
}

class AppOpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetStderr(false);
        EventLog::SetEnabled(true);
        // Drops events left over from earlier, since the tests count exactly what they drain.
        EventLog::Drain();
    }
    void TearDown() override {
        // Left on, this would let a later test start a real launcher.
        App::SetOpenUrls(false);
        EventLog::SetEnabled(false);
        EventLog::Drain();
        Debug::SetStderr(true);
    }
};

TEST_F(AppOpenUrlTest, RecordsTheUrlWithoutOpeningByDefault) {
    App::OpenURL("https://example.org/?a=1");
    auto events = EventLog::Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["type"], "url");
    EXPECT_EQ(events[0]["url"], "https://example.org/?a=1");
}

TEST_F(AppOpenUrlTest, HandsTheUrlToTheLauncherAsOneArgumentWithNoShell) {
    // A stand-in xdg-open on PATH writes the arguments it got, one per line.
    ScopedTempDir bin;
    const std::string out = bin.File("args");
    // The script writes to a temporary name and renames it when done, so once the file exists it
    // is complete and the polling loop below cannot read half of it.
    bin.Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + out +
                              ".tmp && mv " + out + ".tmp " + out + "\n");
    chmod(bin.File("xdg-open").c_str(), 0755);
    ScopedEnv path("PATH", bin.path() + ":/usr/bin:/bin");
    App::SetOpenUrls(true);

    // A shell would split this at the space and the semicolon and run the touch. Passed as one
    // argument, it comes back as a single unchanged line.
    const std::string url =
        "mailto:me@example.org?subject=Hi $(touch " + bin.File("pwned") + ")&body=a;b|c";
    App::OpenURL(url);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(bin.Read("args"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(bin.File("pwned")));

    // The file from the first launch has to go, or the check below could not tell whether a second
    // launch happened.
    std::filesystem::remove(out);
    App::OpenURL("--help");
    // There is no event to wait for when nothing should happen, so a launch gets a fixed time to
    // show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(out)) << "an option-like URL is not handed on";
    EXPECT_EQ(EventLog::Drain().size(), 3u);  // two urls and the refusal's warning
}

}  // namespace
}  // namespace nebrix::platform
