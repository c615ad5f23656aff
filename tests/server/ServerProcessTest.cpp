// nebrix-server as its own process: killed without warning it loses no write it acknowledged,
// and SIGTERM ends it cleanly.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <regex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "backend/BackendWorld.h"

// posix_spawn takes the environment as an argument. Passing environ gives the server the same
// variables as the test.
extern char** environ;

namespace nebrix::server {
namespace {

using backend::test::StoreSite;
using nlohmann::json;

// The server binary, started on a free port; its stderr goes to a file we read the port from.
class ServerProcess {
public:
    // Returns only when the port is known or the wait has run out. In the second case port_ stays
    // 0, so a caller must check port() before using it.
    ServerProcess(const std::string& db, const std::string& logPath) {
        std::vector<std::string> args = {
            NEBRIX_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", db, "--quiet"};
        // posix_spawn wants writable char pointers ending in a null one. They point into the
        // strings of args, so args must stay alive and unchanged until the spawn has returned.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 is the child's stderr. O_TRUNC matters when a second server uses the same
        // log path: without it the search below could find the first server's port.
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Bounded wait for the "listening on" line.
        std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        // At most 500 sleeps of 10 ms, about five seconds. The log is read afresh each turn
        // because the server may not have written its line yet.
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::smatch m;
            std::string log = ReadFile(logPath);
            if (std::regex_search(log, m, listening)) port_ = std::stoi(m[1]);
        }
    }
    ~ServerProcess() {
        // Signal sets pid_ to -1, so a server that was already stopped is left alone. The check
        // also keeps -1 from reaching kill, where it would address every process the user may
        // signal.
        if (pid_ > 0) Signal(SIGKILL);
    }

    int port() const { return port_; }
    // Sends the signal and returns the exit status (or 128 + signal).
    int Signal(int sig) {
        kill(pid_, sig);
        int status = 0;
        // Blocks until the child has ended and reaps it, so only signals that end the server may
        // be sent through here.
        waitpid(pid_, &status, 0);
        // Once reaped, the pid may be given to another process, so it must not be signalled again.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Gives an empty string when the file cannot be opened, so a log that does not exist yet
    // simply means another turn for the polling loop.
    static std::string ReadFile(const std::string& path) {
        std::string text;
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            char buf[4096];
            while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// One connection and one player session. The token is empty until the caller stores the one from
// its login, and from then on Post sends it with each request. Every player thread makes its own
// Client, so neither is shared.
struct Client {
    explicit Client(int port) : http("127.0.0.1", port) { http.set_read_timeout(5, 0); }
    // The result is false when no response arrived, as after the kill, so test it before reading
    // the status.
    httplib::Result Post(const std::string& op, const json& body) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("X-Session-Token", token);
        return http.Post(("/v1/" + op).c_str(), headers, body.dump(), "application/json");
    }
    httplib::Client http;
    std::string token;
};

using ServerProcessTest = ::testing::TestWithParam<std::string>;

// Four players write in parallel, the server is killed under them, and a second server on the same
// store must still hold each round they saw confirmed.
TEST_P(ServerProcessTest, KilledDuringABurstItLosesNoAcknowledgedWrite) {
    StoreSite site(GetParam());
    if (site.Url().empty()) GTEST_SKIP() << "set NEBRIX_TEST_PG to a PostgreSQL URL";
    std::string log = ::testing::TempDir() + "nebrix-server-kill-" + GetParam() + "-" +
                      std::to_string(getpid()) + ".log";
    constexpr int kPlayers = 4;
    // Each slot is written by one player's thread and read after the join. The total is also read
    // by the main thread while the players run, so it has to be atomic.
    std::atomic<int> acked[kPlayers] = {};
    std::atomic<int> total = 0;
    {
        ServerProcess server(site.Url(), log);
        ASSERT_GT(server.port(), 0) << ServerProcess::ReadFile(log);
        std::vector<std::thread> players;
        for (int p = 0; p < kPlayers; ++p) {
            players.emplace_back([&, p] {
                Client c(server.port());
                auto login =
                    c.Post("LoginWithCustomID",
                           {{"customId", "burst-" + std::to_string(p)}, {"createAccount", true}});
                // A player who cannot log in leaves its slot at 0. The total checked after the
                // kill shows whether enough writes were made.
                if (!login || login->status != 200) return;
                c.token = json::parse(login->body)["sessionToken"];
                // Four players could reach 8000 rounds, far more than the 300 that trigger the
                // kill, so the server should be busy when it dies.
                for (int n = 1; n <= 2000; ++n) {
                    // The counter is stored as n itself, while the statistic gets 1 each round.
                    // The checks at the end expect both to come out at about n.
                    auto data = c.Post(
                        "UpdateUserData",
                        {{"data", {{"Counter", std::to_string(n)}}}, {"permission", "Public"}});
                    auto stat = c.Post(
                        "UpdatePlayerStatistics",
                        {{"statistics", {{{"statisticName", "TopWatchAds"}, {"value", 1}}}}});
                    if (!data || data->status != 200 || !stat || stat->status != 200) return;
                    // Recorded only after both writes were answered with 200. If the kill falls
                    // between them, the counter may already be n + 1 while the statistic is still
                    // n.
                    acked[p] = n;
                    ++total;
                }
            });
        }
        // Kill mid-burst: once a few hundred writes are acknowledged (bounded wait).
        for (int i = 0; i < 1000 && total < 300; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The players are still posting here. Death by SIGKILL, signal 9, is returned as 137.
        EXPECT_EQ(server.Signal(SIGKILL), 128 + SIGKILL);
        // Joined after the kill, since the failing requests are what end the loops. It must also
        // happen before the block closes, because the threads hold references to server.
        for (auto& t : players) t.join();
    }
    // With only a few confirmed rounds the checks below would prove little, so a slow burst fails
    // here.
    ASSERT_GE(total.load(), 300);

    // The same store but a newly chosen port, so a new Client is needed too.
    ServerProcess again(site.Url(), log);
    ASSERT_GT(again.port(), 0) << ServerProcess::ReadFile(log);
    Client c(again.port());
    for (int p = 0; p < kPlayers; ++p) {
        // createAccount is left out, as the account from before the kill should still be there.
        auto login = c.Post("LoginWithCustomID", {{"customId", "burst-" + std::to_string(p)}});
        ASSERT_TRUE(login && login->status == 200);
        c.token = json::parse(login->body)["sessionToken"];
        std::string id = json::parse(login->body)["playerId"];
        auto data = json::parse(c.Post("GetUserData", json::object())->body);
        // The write in flight at the kill may have landed too: one more at most.
        int counter = std::stoi(data["data"]["Counter"]["value"].get<std::string>());
        // With 75 rounds confirmed, 75 and 76 pass; 74 would be a lost write.
        EXPECT_GE(counter, acked[p].load()) << "player " << p;
        EXPECT_LE(counter, acked[p].load() + 1) << "player " << p;
        auto around =
            json::parse(c.Post("GetLeaderboardAroundPlayer",
                               {{"statisticName", "TopWatchAds"}, {"maxResultsCount", 10}})
                            ->body);
        // Stays -1 if the player is not on the board, which fails the lower bound even for a
        // player with no confirmed round.
        int watched = -1;
        for (const auto& e : around["leaderboard"])
            if (e["playerId"] == id) watched = e["statValue"];
        EXPECT_GE(watched, acked[p].load()) << "player " << p;
        EXPECT_LE(watched, acked[p].load() + 1) << "player " << p;
    }
    EXPECT_EQ(again.Signal(SIGTERM), 0);
    // Signal has already waited for the process to end, so the log is complete when it is read.
    EXPECT_NE(ServerProcess::ReadFile(log).find("nebrix-server: stopped"), std::string::npos);
}

TEST(ServerCommand, BadArgumentsAreRefusedWithTheUsage) {
    std::string log =
        ::testing::TempDir() + "nebrix-server-args-" + std::to_string(getpid()) + ".log";
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--listen nowhere --db sqlite:/tmp/x", "--listen takes ADDR:PORT"},
        {"--listen 127.0.0.1:8650", "--db is required"},
        {"--db mysql://x --listen 127.0.0.1:0", "sqlite:FILE or postgresql://"},
        {"frobnicate", "unknown command frobnicate"},
        {"analytics", "--db is required"},
        {"config list", "--db is required"},
    };
    for (const Case& c : cases) {
        // The shell splits the arguments and empties the log for each case, so a message left by
        // an earlier case cannot satisfy a later one.
        std::string cmd = std::string(NEBRIX_SERVER_BINARY) + " " + c.args + " 2>" + log;
        int status = std::system(cmd.c_str());
        EXPECT_NE(status, 0) << c.args;
        EXPECT_NE(ServerProcess::ReadFile(log).find(c.says), std::string::npos) << c.args;
    }
}

// Runs the suite once per store and uses the store's name as the test's suffix. The same string
// goes to StoreSite.
INSTANTIATE_TEST_SUITE_P(Stores, ServerProcessTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace nebrix::server
