// The remote values, the analytics queue, the games platform and the country through the real
// game (`nebrix automate`) against a real backend on loopback.

#include "e2e/AutomateProcess.h"
#include "support/LoopbackServer.h"

#include "backend/Api.h"
#include "backend/Store.h"
#include "server/HttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

namespace nebrix::testing {
namespace {

using nlohmann::json;

// The rules and HTTP face of nebrix-server in this process.
class Server {
public:
    // Starts a backend on a store in `dir` and serves it from a second thread. Bind comes before
    // that thread starts, so the port is settled and Url() can be used once the constructor
    // returns.
    Server(const std::string& dir, backend::ServiceOptions services = {}) {
        std::string error;
        auto store = backend::OpenStore("sqlite:" + dir + "/server.sqlite3", error, 4);
        EXPECT_TRUE(store) << error;
        backend::ApiOptions options;
        options.services = std::move(services);
        api_ = std::make_unique<backend::Api>(std::move(store), options);
        server::ServerOptions so;
        // Port 0 lets the system pick a free port, so tests running side by side don't collide.
        so.port = 0;
        so.threads = 8;
        so.log = nullptr;
        http_ = std::make_unique<server::HttpServer>(*api_, so);
        EXPECT_TRUE(http_->Bind(error)) << error;
        serving_ = std::async(std::launch::async, [this] { http_->Run(); });
    }
    // Stop has to come before the wait, since Run holds the serving thread until then. The wait in
    // turn keeps http_ and api_ alive until that thread is done with them.
    ~Server() {
        http_->Stop();
        serving_.wait();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(http_->port()); }
    int port() const { return http_->port(); }
    backend::ServiceApi& services() { return api_->services(); }
    // Sums the entries with this name, so a tally split over several entries still gives one
    // total.
    std::int64_t Count(const std::string& event) {
        std::int64_t n = 0;
        for (const auto& c : services().CountEvents())
            if (c.name == event) n += c.count;
        return n;
    }

private:
    // Declared before http_ and so destroyed after it, because the HTTP server holds a reference
    // to the Api.
    std::unique_ptr<backend::Api> api_;
    std::unique_ptr<server::HttpServer> http_;
    std::future<void> serving_;
};

// One game process; waits run its frames a little and pause, a bounded number of times.
class Game {
public:
    // The start time is fixed, so a later Game on the same directory starts at 10:00 again, and
    // tests can compare times found in log lines.
    Game(const std::string& dir, const std::string& backendChoice)
        : p_({"--data-dir", dir, "--seed", "7", "--now", "2026-12-23T10:00:00", "--backend",
              backendChoice}) {}
    json Ask(const json& r) {
        json a = p_.Ask(r.dump());
        EXPECT_EQ(a["ok"], true) << r << " -> " << a;
        return a;
    }
    void Call(const std::string& target, const std::string& op, json args = json::array()) {
        Ask({{"cmd", "call"}, {"target", target}, {"op", op}, {"args", args}});
    }
    void Drain() {
        // Held in a named variable because looping straight over Ask(...)["events"] could leave a
        // reference into a destroyed temporary.
        const json answer = Ask({{"cmd", "events"}});
        for (const auto& e : answer["events"]) {
            if (e["type"] == "log") logs.push_back(e["text"]);
            if (e["type"] == "url") urls.push_back(e["url"]);
        }
    }
    template <class Pred>
    bool Until(Pred pred) {
        // Drains before each check so that `pred` sees the newest lines. 400 rounds make 20 s of
        // game time and at least 4 s of real time, the latter being what network replies need.
        for (int i = 0; i < 400; ++i) {
            Drain();
            if (pred()) return true;
            Ask({{"cmd", "advance"}, {"seconds", 0.05}});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool UntilLogged(const std::string& text) {
        return Until([&] { return Logged(text); });
    }
    bool Logged(const std::string& prefix) const {
        // rfind with position 0 can match only at the start, so this tests for a prefix and not
        // for text anywhere in the line.
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    json Ads() { return Ask({{"cmd", "state"}})["ads"]; }
    // Waits for the process to end, so the data directory is free for the next Game or for
    // reading.
    void Quit() {
        Ask({{"cmd", "quit"}});
        EXPECT_EQ(p_.Wait(), 0);
    }
    std::vector<std::string> logs, urls;

private:
    AutomateProcess p_;
};

// Call before creating the Game. The temporary stream closes at the end of the statement, so the
// file is complete by the time the game starts.
void Settings(const std::string& dir, const json& values) {
    std::ofstream(dir + "/settings.json") << values.dump();
}

// The tests tell two sets apart: (true, 150, 2) are the game's own values, and (false, 120, 1)
// show that the server's arrived.
std::tuple<bool, int, int> AdValues(const json& ads) {
    return {ads["canGetAdsFromRemote"], ads["timeBetweenShowAds"], ads["levelShowAds"]};
}

// Three processes in turn share one data directory and so count as one device. With a limit of two
// fetches, runs 0 and 1 get the server's values and run 2 is refused.
TEST(RemoteServicesE2ETest, RemoteValuesReachTheAdsUntilTheServerThrottlesTheDevice) {
    TempDir serverDir, dir;
    backend::ServiceOptions throttle;
    throttle.configFetchLimit = 2;
    Server server(serverDir.path(), throttle);
    server.services().SetConfig("ESTShowAds", "120");
    server.services().SetConfig("CanShowAds", "false");
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Game g(dir.path(), server.Url());
        if (run < 2) {
            ASSERT_TRUE(g.UntilLogged("LEVEL SHOW ADS: 1")) << json(g.logs);
            EXPECT_TRUE(g.Logged("Remote data loaded and ready (last fetch time 2026-12-23T10:00"));
            EXPECT_EQ(AdValues(g.Ads()), std::make_tuple(false, 120, 1));
        } else {
            // The third fetch within the hour: the device waits an hour from its first. The
            // server counts the hour on its own clock, so a slow machine may read a second less.
            const std::string prefix = "Fetch throttled until 2026-12-23T";
            ASSERT_TRUE(g.UntilLogged(prefix)) << json(g.logs);
            // The wait above has already found such a line, so the iterator can be dereferenced.
            auto line = std::find_if(g.logs.begin(), g.logs.end(),
                                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
            const std::string until = line->substr(prefix.size(), 8);
            EXPECT_TRUE(until == "11:00:00" || until.rfind("10:59:", 0) == 0) << *line;
            EXPECT_TRUE(g.Logged("Fetch encountered an error."));
            // Back to the game's own values: what runs 0 and 1 fetched is not carried over.
            EXPECT_EQ(AdValues(g.Ads()), std::make_tuple(true, 150, 2));
        }
        g.Quit();
    }
}

TEST(RemoteServicesE2ETest, AnUnreachableOrSilentServerLeavesTheAdManagersOwnValues) {
    LoopbackServer slow;
    slow.server.Post("/v1/LoginWithCustomID", [](const httplib::Request&, httplib::Response& r) {
        r.status = 404;
        r.set_content(R"({"error":"NotFound","errorMessage":"no"})", "application/json");
    });
    slow.server.Post("/v1/GetRemoteConfig", [](const httplib::Request&, httplib::Response& r) {
        // 1500 ms is longer than the 300 ms fetch timeout set below but shorter than the 5000 ms
        // backend timeout, so it is the fetch timeout that ends the wait. The 5 in the reply would
        // show up in AdValues if it were applied.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        r.set_content(R"({"values":{"ESTShowAds":"5"}})", "application/json");
    });
    slow.Start();
    struct Case {
        std::string backend;
        std::vector<std::string> logs;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"off", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {slow.Url(), {"Fetch canceled.", "Latest Fetch call still pending."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backend);
        TempDir dir;
        Settings(dir.path(), {{"remoteConfigFetchTimeoutMs", 300}, {"backendTimeoutMs", 5000}});
        Game g(dir.path(), c.backend);
        // Waits for the second line of the pair, then expects the first to be there already.
        ASSERT_TRUE(g.UntilLogged(c.logs[1])) << json(g.logs);
        EXPECT_TRUE(g.Logged(c.logs[0]));
        EXPECT_FALSE(g.Logged("Remote data loaded"));
        EXPECT_EQ(AdValues(g.Ads()), std::make_tuple(true, 150, 2));
        g.Quit();
    }
}

// Returns -1 if the database can't be opened or read, so a file that doesn't exist yet isn't taken
// for an empty queue. Opening read-only also keeps this check from creating the file itself.
int UnsentEvents(const std::string& dir) {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2((dir + "/analytics.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM analytics_events WHERE sent = 0", -1, &stmt,
                           nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    // Needed even when opening failed, since SQLite usually hands back a handle then too; closing
    // null does nothing.
    sqlite3_close_v2(db);
    return n;
}

TEST(RemoteServicesE2ETest, EventsLoggedOfflineWaitAcrossARestartAndAreCountedOnce) {
    TempDir serverDir, dir;
    Server server(serverDir.path());
    {
        // The server is already up, but this game is pointed at a port where nothing listens, so
        // its events can't be delivered.
        Game offline(dir.path(), "http://127.0.0.1:" + std::to_string(ClosedPort()));
        ASSERT_TRUE(offline.UntilLogged("Error when login/create acount"));
        offline.Call("AnalystManager", "WinLevel", {3});
        offline.Call("AnalystManager", "LoseLevel", {4});
        offline.Call("AnalystManager", "WinLevel", {4});
        offline.Ask({{"cmd", "advance"}, {"seconds", 5}});
        offline.Quit();
    }
    // At least three, because the game may queue events of its own besides these.
    EXPECT_GE(UnsentEvents(dir.path()), 3) << "kept in the data dir";
    // The first run empties the queue. The second would push the counts below past 1 if sent
    // events went out again.
    for (int run = 0; run < 2; ++run) {
        Game g(dir.path(), server.Url());
        ASSERT_TRUE(g.Until([&] { return UnsentEvents(dir.path()) == 0; }));
        g.Quit();
    }
    EXPECT_EQ(server.Count("Level_3_win"), 1);
    EXPECT_EQ(server.Count("Level_4_lose"), 1);
    EXPECT_EQ(server.Count("Level_4_win"), 1);
    auto curve = backend::ServiceApi::LevelCurve(server.services().CountEvents());
    ASSERT_EQ(curve.size(), 2u);
    // Entry 0 is level 3 and entry 1 is level 4, whose one win and one loss add up to 2.
    EXPECT_EQ(curve[1].level, 4);
    EXPECT_EQ(curve[1].won + curve[1].lost, 2);
}

TEST(RemoteServicesE2ETest, TheCountryAndThePlatformComeFromTheBackend) {
    TempDir serverDir, dir;
    backend::ServiceOptions local;
    local.localCountry = "vn";
    Server server(serverDir.path(), local);
    Settings(dir.path(), {{"gamesPlatformLogined", true}});
    Game g(dir.path(), server.Url());
    // value() gives an empty string while the country is missing, so the wait goes on instead of
    // throwing.
    ASSERT_TRUE(g.Until([&] {
        return g.Ask({{"cmd", "state"}})["player"].value("country", "") == "vn";
    }));
    g.Call("PlatformGamesController", "CompleteLevel10");
    // The unlock must be through before the page is requested, or UNLOCKED might not be on it yet.
    ASSERT_TRUE(g.UntilLogged("Unlock Archiment Success")) << json(g.logs);
    g.Call("PlatformArchiement", "ShowArchiementUI");
    // Collects the address the game asked to open, which arrives as a "url" event.
    g.Drain();
    ASSERT_EQ(g.urls.size(), 1u);
    std::string id = g.Ask({{"cmd", "state"}})["backend"]["backendPlayerId"];
    EXPECT_EQ(g.urls[0], server.Url() + "/platform/achievements?player=" + id);
    httplib::Client client("127.0.0.1", server.port());
    // The client already has host and port, so the base is cut off, leaving
    // /platform/achievements?player= and the id.
    auto page = client.Get(g.urls[0].substr(server.Url().size()).c_str());
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("UNLOCKED"), std::string::npos);
    g.Quit();
}

}  // namespace
}  // namespace nebrix::testing
