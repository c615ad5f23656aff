/*
 * Builds a whole backend for each test and takes it down again. StoreSite makes the place, SetUp
 * opens a store there, hands it to an Api and runs an HttpServer over that on its own thread.
 * Requests go from SignIn through Call to Post, which opens a new connection each time. TearDown
 * undoes the steps in reverse, since each layer uses the one below it.
 */
#include "backend/BackendWorld.h"

#include <cstdlib>
#include <random>

#include <httplib.h>
#include <libpq-fe.h>

namespace nebrix::backend::test {
namespace {

// Runs one statement as the cluster's user; returns false (with the message) on failure.
bool PgExec(const std::string& url, const std::string& sql, std::string& error) {
    // libpq hands back a connection object even when connecting fails, so the status is checked
    // apart and PQfinish runs on both paths.
    PGconn* conn = PQconnectdb(url.c_str());
    // Drops server notices, such as the list of objects that DROP SCHEMA CASCADE removes, which
    // libpq would print to stderr.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* res = PQexec(conn, sql.c_str());
        // Holds only for statements that return no rows; a SELECT would count as a failure.
        ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) error = PQresultErrorMessage(res);
        PQclear(res);
    } else {
        error = PQerrorMessage(conn);
    }
    PQfinish(conn);
    return ok;
}

std::string RandomSuffix() {
    std::random_device rd;
    return std::to_string(rd()) + std::to_string(rd());
}

}  // namespace

StoreSite::StoreSite(const std::string& kind) : kind_(kind) {
    if (kind == "sqlite") {
        dir_ = std::filesystem::temp_directory_path() / ("nebrix-backend-" + RandomSuffix());
        std::filesystem::create_directories(dir_);
        url_ = "sqlite:" + (dir_ / "backend.sqlite3").string();
        return;
    }
    const char* cluster = std::getenv("NEBRIX_TEST_PG");
    if (!cluster || !*cluster) return;
    // The letter comes first because an unquoted SQL name cannot begin with a digit.
    schema_ = "t" + RandomSuffix();
    std::string error;
    if (!PgExec(cluster, "CREATE SCHEMA " + schema_, error)) {
        ADD_FAILURE() << "cannot make a test schema: " << error;
        // Cleared so that the destructor does not drop a schema that was never made.
        schema_.clear();
        return;
    }
    std::string base = cluster;
    // Every connection opened with this URL gets the schema as its search path. %3D is an encoded
    // equals sign, and the separator is & when the base already has a query.
    url_ = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
           schema_;
}

StoreSite::~StoreSite() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    if (!schema_.empty()) {
        std::string error;
        PgExec(std::getenv("NEBRIX_TEST_PG"), "DROP SCHEMA " + schema_ + " CASCADE", error);
    }
}

void BackendWorld::SetUp() {
    site_ = std::make_unique<StoreSite>(GetParam());
    if (site_->Url().empty()) GTEST_SKIP() << "set NEBRIX_TEST_PG to a PostgreSQL URL";
    std::string error;
    auto store = OpenStore(site_->Url(), error, 4);
    ASSERT_TRUE(store) << error;
    // A fixed moment in mid-December, far from any day boundary.
    now_ = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours(10);
    ApiOptions options;
    // Server threads read the clock while the test thread moves it, hence the atomic.
    options.clock = [this] { return now_.load(); };
    api_ = std::make_unique<Api>(std::move(store), options);
    server::ServerOptions serverOptions;
    // Port 0 lets the system pick a free port, so parallel runs do not clash.
    serverOptions.port = 0;
    serverOptions.threads = 8;
    serverOptions.log = nullptr;
    server_ = std::make_unique<server::HttpServer>(*api_, serverOptions);
    ASSERT_TRUE(server_->Bind(error)) << error;
    serving_ = std::thread([this] { server_->Run(); });
}

void BackendWorld::TearDown() {
    // GoogleTest calls TearDown after a skipped or failed SetUp too, when there may be no server.
    if (server_) {
        server_->Stop();
        if (serving_.joinable()) serving_.join();
    }
    server_.reset();
    api_.reset();
    site_.reset();
}

Answer Post(int port, const std::string& op, const nlohmann::json& body, const std::string& token) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Session-Token", token);
    auto res = client.Post(("/v1/" + op).c_str(), headers, body.dump(), "application/json");
    // Status 0 with a null body means that no HTTP answer came at all.
    if (!res) return {0, nullptr};
    return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
}

Answer BackendWorld::Call(const std::string& op, const nlohmann::json& body,
                          const std::string& token) {
    return Post(port(), op, body, token);
}

std::string BackendWorld::SignIn(const std::string& customId, std::string* playerId) {
    Answer a = Call("LoginWithCustomID", {{"customId", customId}, {"createAccount", true}});
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(a.status, 200) << a.body;
    if (playerId) *playerId = a.body.value("playerId", "");
    return a.body.value("sessionToken", "");
}

}  // namespace nebrix::backend::test
