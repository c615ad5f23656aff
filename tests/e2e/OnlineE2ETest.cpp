// The game against a real backend: two game processes on one nebrix-server, servers that fail
// in every way a network does, the offline choice and the embedded default.

#include "e2e/AutomateProcess.h"
#include "support/LoopbackServer.h"

#include "backend/Api.h"
#include "backend/Store.h"
#include "server/HttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The game's answers come on the game's frames while the backend works in real time, so every
// wait here advances the game a little and pauses, a bounded number of times.
class Game {
public:
    // The extra arguments go after the fixed data directory, seed and clock, so two games differ
    // just in what a test passes.
    Game(const std::string& dataDir, std::vector<std::string> extra) : p_(Args(dataDir, extra)) {}

    // A refused request marks the test as failed but does not stop it, and the answer is still
    // returned for the caller to look at.
    json Ask(const json& request) {
        json a = p_.Ask(request.dump());
        EXPECT_EQ(a["ok"], true) << request << " -> " << a;
        return a;
    }
    json State() { return Ask({{"cmd", "state"}}); }
    void Advance(double seconds = 0.05) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
    // Each try looks at the state first, then moves the game 0.05 s and sleeps 10 ms. The default
    // 300 tries thus allow 15 s of game time and at least 3 s of real time for a backend to
    // answer. A false return means the bound was reached, so callers assert on it.
    template <class Pred>
    bool Until(Pred pred, int tries = 300) {
        for (int i = 0; i < tries; ++i) {
            if (pred(State())) return true;
            Advance();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool UntilHome() {
        return Until([](const json& s) { return s["scene"] == "Home"; });
    }
    // Home alone is not enough here, because the scene can be reached without a login, as the
    // tests with a failing backend show.
    bool UntilSignedIn() {
        return Until(
            [](const json& s) { return s["scene"] == "Home" && s["backend"]["signedIn"] == true; });
    }
    // Runs frames until `text` has been logged `count` times since the last call, keeping every
    // log line seen in `logs`.
    bool UntilLogged(const std::string& text, int count = 1) {
        // The log is drained before each count, and a line counts only if it equals the text in
        // full.
        for (int i = 0; i < 300; ++i) {
            Drain();
            if (std::count(logs.begin(), logs.end(), text) >= count) return true;
            Advance();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Moves the log events into `logs` and drops events of other types. Call it before counting
    // lines directly, or recent ones are missed.
    void Drain() {
        json events = Ask({{"cmd", "events"}})["events"];
        for (const auto& e : events)
            if (e["type"] == "log") logs.push_back(e["text"]);
    }
    void Call(const std::string& target, const std::string& op, json args = json::array()) {
        Ask({{"cmd", "call"}, {"target", target}, {"op", op}, {"args", args}});
    }
    // The shown ranking rows, top first: name, score, level, gold.
    std::vector<std::vector<std::string>> Rows() {
        json ui = State()["ui"];
        std::vector<std::vector<std::string>> rows;
        // The first row's fields start with "RankItem." and the second's with "RankItem#2.", so
        // the first missing number ends the list. At most 40 rows are read.
        for (int i = 1; i <= 40; ++i) {
            std::string p = i == 1 ? "RankItem." : "RankItem#" + std::to_string(i) + ".";
            if (!ui.contains(p + "playerName")) break;
            rows.push_back({ui[p + "playerName"], ui[p + "playerScore"], ui[p + "playerLevel"],
                            ui[p + "playerGold"]});
        }
        return rows;
    }
    // Grows for the whole life of the object, so a count passed to UntilLogged includes lines that
    // earlier waits already saw.
    std::vector<std::string> logs;
    AutomateProcess& process() { return p_; }

private:
    static std::vector<std::string> Args(const std::string& dir, std::vector<std::string> extra) {
        std::vector<std::string> a = {"--data-dir", dir,     "--seed",
                                      "7",          "--now", "2026-12-23T10:00:00"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    AutomateProcess p_;
};

// nebrix-server's rules and HTTP face in this process, on an SQLite file of its own.
class BackendServer {
public:
    // Builds from the inside out: the store goes to the rules, and the HTTP server refers to the
    // rules.
    explicit BackendServer(const std::string& dir) {
        std::string error;
        auto store = backend::OpenStore("sqlite:" + dir + "/server.sqlite3", error, 4);
        EXPECT_TRUE(store) << error;
        api_ = std::make_unique<backend::Api>(std::move(store));
        server::ServerOptions options;
        // Port 0 lets the system pick a free port, so servers in parallel test runs do not
        // collide. The chosen one is read back through port().
        options.port = 0;
        options.threads = 8;
        options.log = nullptr;
        server_ = std::make_unique<server::HttpServer>(*api_, options);
        EXPECT_TRUE(server_->Bind(error)) << error;
        // Run blocks while it serves, so it gets its own thread. Binding comes first, so the port
        // is known and clients can connect as soon as the constructor returns.
        serving_ = std::async(std::launch::async, [this] { server_->Run(); });
    }
    // Run has to return before the members go, since its thread uses server_ and, through it,
    // api_.
    ~BackendServer() {
        server_->Stop();
        serving_.wait();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
    int port() const { return server_->port(); }

private:
    // Declared before server_, and so destroyed after it, because the server holds a reference to
    // these rules.
    std::unique_ptr<backend::Api> api_;
    std::unique_ptr<server::HttpServer> server_;
    std::future<void> serving_;
};

// Talks to the server directly, without a game in between. A failed connection gives a null value,
// and a body that is not JSON gives a discarded value instead of an exception.
json Post(int port, const std::string& op, const json& body, const std::string& token = "") {
    httplib::Client c("127.0.0.1", port);
    httplib::Headers h;
    if (!token.empty()) h.emplace("X-Session-Token", token);
    auto r = c.Post(("/v1/" + op).c_str(), h, body.dump(), "application/json");
    EXPECT_TRUE(r);
    return r ? json::parse(r->body, nullptr, false) : json();
}

TEST(OnlineE2ETest, TwoGamesOnOneServerSeeEachOtherAndCannotWriteEachOthersData) {
    TempDir dirA, dirB, serverDir;
    // Declared after its directory and before the games, so on the way out the games end first,
    // then the server, then the files it has open.
    BackendServer server(serverDir.path());
    Game a(dirA.path(), {"--backend", server.Url()});
    Game b(dirB.path(), {"--backend", server.Url()});
    ASSERT_TRUE(a.UntilSignedIn());
    ASSERT_TRUE(b.UntilSignedIn());
    std::string idA = a.State()["backend"]["backendPlayerId"];
    std::string idB = b.State()["backend"]["backendPlayerId"];
    ASSERT_NE(idA, idB);

    a.Call("PlayerData", "ChangePlayerStar", {3, true});
    b.Call("BackendManager", "UpdatePlayerDisplayName", {"Vega"});
    // Both players start with 10000 gold, so this leaves B with 10000 - 2345 = 7655, the figure
    // expected in B's row and in the stored data.
    b.Call("PlayerData", "ChangePlayerGold", {-2345, true});
    b.Call("PlayerData", "ChangePlayerStar", {5, true});
    b.Call("BackendManager", "SendPlayerData");
    // The updates travel in real time, so both games must have logged their success before either
    // opens the ranking. Otherwise a board could be filled from older scores.
    ASSERT_TRUE(a.UntilLogged("Update leaderboard success", 3));
    ASSERT_TRUE(b.UntilLogged("Update leaderboard success", 3));
    ASSERT_TRUE(b.UntilLogged("Update Player Data Success", 2));

    // Rows are ordered by stars, so B with 5 stands above A with 3. A has set no name and is shown
    // under one made from its backend id.
    std::vector<std::vector<std::string>> expected = {{"Vega", "5", "1", "7655"},
                                                      {"Anonymous_" + idA, "3", "1", "10000"}};
    for (Game* g : {&a, &b}) {
        g->Call("Popup", "OpenPopup", {5});
        // The panel fills in once the server has answered, so the rows are read afresh on each try
        // and the state passed in is ignored.
        ASSERT_TRUE(g->Until([&](const json&) { return g->Rows() == expected; }))
            << "rows: " << json(g->Rows());
    }

    // Another account holding its own valid token still writes only its own data.
    json mallory =
        Post(server.port(), "LoginWithCustomID",
             {{"customId", "mallory"}, {"createAccount", true}, {"getPlayerProfile", false}});
    std::string token = mallory["sessionToken"];
    // Both writes name B as the player but carry the other account's token. Their replies are not
    // examined; what counts is that B's gold and stars are unchanged afterwards.
    Post(server.port(), "UpdateUserData",
         {{"playerId", idB}, {"data", {{"Gold", "0"}}}, {"permission", "Public"}}, token);
    Post(server.port(), "UpdatePlayerStatistics",
         {{"playerId", idB}, {"statistics", {{{"statisticName", "Top Star"}, {"value", 0}}}}},
         token);
    json seen = Post(server.port(), "GetUserData", {{"playerId", idB}}, token);
    EXPECT_EQ(seen["data"]["Gold"]["value"], "7655") << seen;

    // A fresh visit of Home rebuilds the boards: B is still on top with its own stars.
    a.Ask({{"cmd", "load_scene"}, {"name", "Home"}});
    a.Call("Popup", "OpenPopup", {5});
    ASSERT_TRUE(a.Until([&](const json&) {
        auto rows = a.Rows();
        return rows.size() >= 2 && rows[0][0] == "Vega" && rows[0][1] == "5";
    })) << json(a.Rows());
}

// A server that answers nothing useful: down, too slow for the client, or not our protocol.
TEST(OnlineE2ETest, AServerThatIsDownSlowOrSpeaksGarbageLeavesTheGamePlayable) {
    LoopbackServer faulty;
    // The body is a well-formed login answer, so this case fails through its delay: 1500 ms
    // against the client limit of 400 ms set below.
    faulty.server.Post(R"(/slow/v1/(.*))", [](const httplib::Request&, httplib::Response& r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        r.set_content(R"({"playerId":"P","sessionToken":"t"})", "application/json");
    });
    faulty.server.Post(R"(/garbage/v1/(.*))", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("\x01\x02 not json", "application/octet-stream");
    });
    faulty.Start();
    std::string down = "http://127.0.0.1:" + std::to_string(ClosedPort());
    for (const std::string& url : {down, faulty.Url("/slow"), faulty.Url("/garbage")}) {
        SCOPED_TRACE(url);
        TempDir dir;
        // Written before the game starts, so the short limit already holds for the login at
        // startup.
        std::ofstream(dir.path() + "/settings.json") << R"({"backendTimeoutMs": 400})";
        Game g(dir.path(), {"--backend", url});
        ASSERT_TRUE(g.UntilHome());
        ASSERT_TRUE(g.UntilLogged("Error when login/create acount"));
        EXPECT_EQ(g.State()["backend"]["signedIn"], false);

        // The table deals and takes a card as ever; back in Home nothing is sent.
        json scene = g.Ask({{"cmd", "load_scene"}, {"name", "Game"}});
        EXPECT_EQ(scene["scene"], "Game");
        g.Advance(3);
        json table = g.State()["table"];
        ASSERT_FALSE(table["solvingCards"].empty());
        g.Ask({{"cmd", "load_scene"}, {"name", "Home"}});
        g.Advance(1);
        g.Call("PlayerData", "ChangePlayerStar", {2, true});
        g.Call("Popup", "OpenPopup", {5});
        g.Advance(1);
        g.Drain();
        // Exactly one failure even after the second visit to Home, so returning there does not log
        // another failed login.
        EXPECT_EQ(std::count(g.logs.begin(), g.logs.end(), "Error when login/create acount"), 1);
        EXPECT_EQ(std::count(g.logs.begin(), g.logs.end(), "chua login"), 1);
        for (const std::string& line : g.logs) {
            EXPECT_EQ(line.find("Update Player Data Success"), std::string::npos);
            // The shorter text matches any outcome of a leaderboard update, so even a failed
            // attempt to send would be caught.
            EXPECT_EQ(line.find("Update leaderboard"), std::string::npos);
        }
        EXPECT_EQ(g.State()["player"]["star"], 2) << "the local record is the one that counts";
    }
}

TEST(OnlineE2ETest, OffMeansNoNetworkAndAnUnknownChoiceIsRefused) {
    TempDir dir;
    {
        Game g(dir.path(), {"--backend", "off"});
        ASSERT_TRUE(g.UntilHome());
        ASSERT_TRUE(g.UntilLogged("Error when login/create acount"));
        EXPECT_EQ(g.State()["backend"]["service"], "off");
        // The embedded backend keeps its accounts in this file, so its absence shows that "off"
        // did not fall back to it.
        EXPECT_FALSE(fs::exists(dir.path() + "/backend.sqlite3"));
    }
    // Uses the process directly because it is expected to end by itself with status 1, without
    // being asked to quit.
    AutomateProcess bad({"--data-dir", dir.path(), "--backend", "gopher://example"});
    EXPECT_EQ(bad.Wait(), 1);
}

TEST(OnlineE2ETest, TheEmbeddedBackendKeepsTheAccountOfThisDeviceAcrossRuns) {
    TempDir dir;
    std::string first;
    // Both runs share one data directory. The first records the id, so the comparison only says
    // something in the second, where a newly created account would show a different id.
    for (int run = 0; run < 2; ++run) {
        Game g(dir.path(), {});
        ASSERT_TRUE(g.UntilSignedIn());
        json backend = g.State()["backend"];
        EXPECT_EQ(backend["service"], "embedded");
        if (run == 0) first = backend["backendPlayerId"];
        EXPECT_EQ(backend["backendPlayerId"], first);
        // Waits until the player data has been accepted before quitting, so the first run does not
        // end with its write still under way.
        ASSERT_TRUE(g.UntilLogged("Update Player Data Success")) << json(g.logs);
        g.Ask({{"cmd", "quit"}});
    }
    EXPECT_TRUE(fs::exists(dir.path() + "/backend.sqlite3"));
}

}  // namespace
}  // namespace nebrix::testing
