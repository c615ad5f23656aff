// The whole way of a reminder: the game, losing focus, leaves its series in the data dir; `nebrix
// remind` delivers what is due to a notification service on a private session bus (a stub that
// records each call), and takes out what it delivered.

#include "e2e/AutomateProcess.h"

#include "platform/services/ScheduleFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace nebrix::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct ProcessRun {
    int status = -1;  // -1: killed at the deadline or never started
    std::string output;
};

// Runs argv (no shell) with stdout and stderr in a file, for at most `seconds`.
ProcessRun RunBounded(const std::vector<std::string>& args, const fs::path& log,
                      double seconds = 40) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    pid_t pid = -1;
    ProcessRun r;
    if (posix_spawnp(&pid, argv[0], &io, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&io);
        return r;
    }
    posix_spawn_file_actions_destroy(&io);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    std::ifstream in(log);
    r.output.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

bool HaveSessionBusTools() {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (fs::exists(fs::path(dir) / "dbus-run-session")) return true;
    return false;
}

class RemindDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveSessionBusTools()) GTEST_SKIP() << "dbus-run-session is not installed";
    }
    // The game on this data dir at `now`, for one focus change, then quit.
    void PlayAndFocus(const std::string& now, bool focus) {
        AutomateProcess p({"--data-dir", dir_.path(), "--seed", "5", "--now", now});
        for (int i = 0; i < 100 && p.Ask(R"({"cmd":"state"})")["scene"] != "Home"; ++i)
            p.Ask(R"({"cmd":"advance","seconds":0.05})");
        json answer = p.Ask(json{
            {"cmd", "call"},
            {"target", "NotificationController"},
            {"op", "OnApplicationFocus"},
            {"args", {focus}}}.dump());
        ASSERT_EQ(answer["ok"], true) << answer;
        state_ = p.Ask(R"({"cmd":"state"})");
        p.Ask(R"({"cmd":"quit"})");
        ASSERT_EQ(p.Wait(), 0);
    }
    // `nebrix remind` at `now`, with the stub as the desktop's service unless `service` is false.
    ProcessRun Remind(const std::string& now, bool service = true) {
        std::vector<std::string> args = {"dbus-run-session", "--"};
        if (service) {
            args.insert(args.end(), {NOTIFY_STUB_BINARY, Record().string(), "--"});
        }
        args.insert(args.end(), {NEBRIX_BINARY, "remind", "--data-dir", dir_.path(), "--now", now});
        return RunBounded(args, fs::path(dir_.path()) / "remind.log");
    }
    fs::path Record() const { return fs::path(dir_.path()) / "calls.jsonl"; }
    std::vector<json> Calls() const {
        std::vector<json> out;
        std::ifstream in(Record());
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    std::vector<platform::LocalNotifications::Scheduled> Waiting() const {
        auto doc =
            platform::ScheduleFile((fs::path(dir_.path()) / "notifications.json").string()).Read();
        EXPECT_TRUE(doc) << doc.error();
        return doc ? doc.value().notifications
                   : std::vector<platform::LocalNotifications::Scheduled>{};
    }
    TempDir dir_;
    json state_;
};

TEST_F(RemindDelivery, TheDueReminderReachesTheDesktopWithItsIconsOnceAndTheRestWait) {
    PlayAndFocus("2026-12-23T10:00:00", false);
    const json scheduled = state_["notifications"]["scheduled"];
    ASSERT_EQ(scheduled.size(), 6u) << state_["notifications"];
    ASSERT_EQ(Waiting().size(), 6u);

    ProcessRun early = Remind("2026-12-24T09:59:59");
    EXPECT_EQ(early.status, 0) << early.output;
    EXPECT_TRUE(Calls().empty());

    ProcessRun due = Remind("2026-12-24T10:00:00");
    ASSERT_EQ(due.status, 0) << due.output;
    std::vector<json> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    const json& c = calls[0];
    EXPECT_EQ(c["app_name"], "Solitaire Nebrix");
    EXPECT_EQ(c["summary"], "Solitaire Nebrix");
    EXPECT_EQ(c["body"], scheduled[0]["text"]);
    EXPECT_EQ(c["hints"]["x-solitaire-nebrix-channel"], "notice_1");
    EXPECT_EQ(c["hints"]["urgency"], 1);
    // The icons are the game's drawings, written as PNG files the service can open.
    const fs::path icons = fs::path(dir_.path()) / "icons";
    EXPECT_EQ(c["app_icon"], fs::absolute(icons / "icon_1.png").string());
    EXPECT_EQ(c["hints"]["image-path"], "file://" + fs::absolute(icons / "icon_2.png").string());
    for (const char* name : {"icon_1.png", "icon_2.png"}) {
        std::ifstream png(icons / name, std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    }
    EXPECT_EQ(Waiting().size(), 5u);

    // Run again within the hour: nothing new is due, nothing is shown twice.
    ProcessRun again = Remind("2026-12-24T10:30:00");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(Calls().size(), 1u);

    // Back after a month away: one invitation, the newest, stands for all that came due.
    ProcessRun month = Remind("2027-01-23T10:00:00");
    ASSERT_EQ(month.status, 0) << month.output;
    calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1]["body"], scheduled[5]["text"]);
    EXPECT_EQ(calls[1]["hints"]["x-solitaire-nebrix-channel"], "notice_4");
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(RemindDelivery, WithoutANotificationServiceTheReminderStaysForTheNextRun) {
    PlayAndFocus("2026-12-23T10:00:00", false);
    ProcessRun r = Remind("2026-12-24T10:00:00", false);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("stays for the next run"), std::string::npos) << r.output;
    EXPECT_EQ(Waiting().size(), 6u);
}

TEST_F(RemindDelivery, APlayerBackInTheGameGetsNoReminder) {
    PlayAndFocus("2026-12-23T10:00:00", false);
    PlayAndFocus("2026-12-23T18:00:00", true);
    EXPECT_TRUE(Waiting().empty());
    ProcessRun r = Remind("2026-12-30T10:00:00");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace nebrix::testing
