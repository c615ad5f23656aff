/*
 * Runs the HTTP server over a real socket on the loopback address and checks its answers, its
 * request log and its orderly stop. The fixture puts an SQLite store behind a gate, hands it to
 * the API, and runs the server on a second thread with its log in a temporary file. The gate stays
 * inactive unless a test turns it on; then a write waits inside the store, which lets the stop
 * test catch a request halfway. Teardown must open the gate before it stops the server.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "backend/BackendWorld.h"
#include "backend/SqliteStore.h"

namespace nebrix::server {
namespace {

using backend::test::StoreSite;
using nlohmann::json;

// An SQLite store whose write transactions can be held open, to catch a request in flight.
class GatedStore : public backend::Store {
public:
    explicit GatedStore(const std::string& path) : inner_(path, 2) {}
    void Transact(backend::TxKind kind, const std::function<void(backend::Tx&)>& fn) override {
        // Reads pass straight through, and writes do too until Gate is called. gated_ is atomic
        // because it is read here without the mutex.
        if (kind != backend::TxKind::Read && gated_) {
            std::unique_lock lock(mutex_);
            entered_ = true;
            cv_.notify_all();
            // Waiting releases the mutex, so WaitEntered and Open can take it meanwhile. The
            // predicate also covers an Open that came first: the write then goes on without
            // sleeping.
            cv_.wait(lock, [&] { return open_; });
        }
        inner_.Transact(kind, fn);
    }
    std::string Kind() const override { return "gated"; }
    void LockForMigration(backend::Tx&) override {}

    void Gate() { gated_ = true; }
    bool WaitEntered() {
        std::unique_lock lock(mutex_);
        // Gives false after 10 seconds if no write arrived, so the test can fail with a message
        // instead of waiting forever.
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        // Stays true from here on, so later writes no longer stop at the gate and a second call
        // changes nothing.
        open_ = true;
        cv_.notify_all();
    }

private:
    backend::SqliteStore inner_;
    std::atomic<bool> gated_ = false;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool entered_ = false, open_ = false;
};

class HttpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Migrate through the ordinary path, then serve the same file through the gate.
        ASSERT_TRUE(backend::OpenStore(site_.Url(), error)) << error;
        auto store = std::make_unique<GatedStore>(site_.Url().substr(7));
        // Taken before the move: api_ is handed the store, and gate_ only points at it.
        gate_ = store.get();
        api_ = std::make_unique<backend::Api>(std::move(store));
        log_ = std::tmpfile();
        ServerOptions options;
        // Port 0 lets the system pick a free port, which Client reads back from port() after Bind.
        options.port = 0;
        options.threads = 4;
        options.log = log_;
        server_ = std::make_unique<HttpServer>(*api_, options);
        ASSERT_TRUE(server_->Bind(error)) << error;
        // Run blocks while the server is serving, so it gets its own thread; the future lets a
        // test see whether it has returned.
        serving_ = std::async(std::launch::async, [this] { server_->Run(); });
    }
    void TearDown() override {
        // A write still held at the gate would keep its request, and so the server, from
        // finishing. The log is closed last because the server thread writes to it.
        gate_->Open();
        server_->Stop();
        serving_.wait();
        std::fclose(log_);
    }

    httplib::Client Client() {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_read_timeout(10, 0);
        return c;
    }

    // Read beside the server's writes: pread leaves the stream's position where the server's
    // next line goes (the server flushes each line itself).
    std::string Log() {
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::pread(fileno(log_), buf, sizeof buf, static_cast<off_t>(text.size()))) > 0)
            text.append(buf, static_cast<size_t>(n));
        return text;
    }

    // Members are destroyed from the bottom up, so the server goes before the API it was built on,
    // and the site goes last.
    StoreSite site_{"sqlite"};
    GatedStore* gate_ = nullptr;
    std::unique_ptr<backend::Api> api_;
    std::FILE* log_ = nullptr;
    std::unique_ptr<HttpServer> server_;
    std::future<void> serving_;
};

TEST_F(HttpServerTest, EveryAnswerIsJsonErrorsIncluded) {
    auto client = Client();
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(json::parse(health->body), json({{"ok", true}}));

    // The last two cases are too large in different ways: one body holds 300 * 1024 = 307200
    // filler characters, the other is short but its customId is 129 long.
    struct Case {
        const char* method;
        const char* path;
        std::string body;
        int status;
        const char* code;
    } cases[] = {
        {"POST", "/v1/LoginWithCustomID", "{not json", 400, "InvalidRequest"},
        {"POST", "/v1/LoginWithCustomID", "[1,2]", 400, "InvalidRequest"},
        {"POST", "/v1/LoginWithCustomID", "{}", 400, "InvalidRequest"},
        {"POST", "/v1/NoSuchOp", "{}", 404, "NotFound"},
        {"POST", "/elsewhere", "{}", 404, "NotFound"},
        {"GET", "/v1/GetLeaderboard", "", 404, "NotFound"},
        {"POST", "/v1/LoginWithCustomID", "{\"customId\":\"" + std::string(300 * 1024, 'x') + "\"}",
         413, "TooLarge"},
        {"POST", "/v1/LoginWithCustomID", R"({"customId":")" + std::string(129, 'x') + "\"}", 413,
         "TooLarge"},
    };
    for (const Case& c : cases) {
        auto res = std::string(c.method) == "GET" ? client.Get(c.path)
                                                  : client.Post(c.path, c.body, "application/json");
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body.substr(0, 40);
        json body = json::parse(res->body, nullptr, false);
        EXPECT_EQ(body.value("error", ""), c.code) << c.path << " " << res->body;
        EXPECT_FALSE(body.value("errorMessage", "").empty());
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    }
}

TEST_F(HttpServerTest, EachRequestLogsOneLineWithoutTheToken) {
    auto client = Client();
    auto signIn = client.Post("/v1/LoginWithCustomID", R"({"customId":"d","createAccount":true})",
                              "application/json");
    ASSERT_TRUE(signIn);
    std::string token = json::parse(signIn->body)["sessionToken"];
    client.Post("/v1/GetUserData", {{"X-Session-Token", token}}, "{}", "application/json");
    client.Post("/v1/GetUserData", {{"X-Session-Token", "forged"}}, "{}", "application/json");
    // The closing quote expected right after the path below shows that the query is left out of
    // the log.
    client.Get("/a path?with=query");

    // The server writes a request's line after it has answered: wait for the last one, boundedly
    // (a loaded machine may take seconds).
    std::string log = Log();
    // At most 2000 waits of 5 ms, about 10 seconds; four newlines mean that all four requests are
    // logged.
    for (int i = 0; i < 2000 && std::count(log.begin(), log.end(), '\n') < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        log = Log();
    }
    EXPECT_EQ(log.find(token), std::string::npos);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(log.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << log;
    // A line is written once its answer is sent, so lines of separate connections may swap.
    auto lineWith = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return l;
        return std::string();
    };
    std::string login = lineWith("path=/v1/LoginWithCustomID");
    for (const char* field :
         {"time=", " method=POST", " status=200", " duration_ms=", " peer=127.0.0.1"})
        EXPECT_NE(login.find(field), std::string::npos) << field << " in " << login;
    EXPECT_NE(lineWith("status=401").find("error=InvalidSessionToken"), std::string::npos) << log;
    // A client's path with spaces stays one logfmt value.
    EXPECT_NE(lineWith("path=\"/a path\"").find("status=404"), std::string::npos) << log;
}

TEST_F(HttpServerTest, StoppingFinishesTheRequestInFlight) {
    auto client = Client();
    auto login = client.Post("/v1/LoginWithCustomID", R"({"customId":"d","createAccount":true})",
                             "application/json");
    ASSERT_TRUE(login);
    std::string token = json::parse(login->body)["sessionToken"];
    // Gated only now, as the sign-in above creates an account and would itself be held.
    gate_->Gate();
    auto inFlight = std::async(std::launch::async, [&] {
        auto c = Client();
        return c.Post("/v1/UpdatePlayerStatistics", {{"X-Session-Token", token}},
                      R"({"statistics":[{"statisticName":"Top Star","value":7}]})",
                      "application/json");
    });
    ASSERT_TRUE(gate_->WaitEntered()) << "the update never reached the store";
    auto stopping = std::async(std::launch::async, [&] { server_->Stop(); });
    // Stop has been asked for, but Run must not return while the update is held, so a timeout is
    // the expected result.
    EXPECT_EQ(serving_.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    gate_->Open();
    auto res = inFlight.get();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    stopping.wait();
    EXPECT_EQ(serving_.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The server has stopped by now, so the API is asked directly whether the update was really
    // stored.
    auto board = api_->Handle({"GetLeaderboard", token, {{"statisticName", "Top Star"}}, ""});
    EXPECT_EQ(board.body["leaderboard"][0]["statValue"], 7);
}

}  // namespace
}  // namespace nebrix::server
