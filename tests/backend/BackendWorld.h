#pragma once

// A backend on loopback for tests: nebrix-server's HTTP face on a free port over a fresh store
// (an SQLite file in a temp dir, or a schema of its own in the PostgreSQL cluster that
// NEBRIX_TEST_PG names), a settable server clock, and a small HTTP client.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/Api.h"
#include "server/HttpServer.h"

namespace nebrix::backend::test {

struct Answer {
    int status = 0;
    nlohmann::json body;
};

// POST /v1/<op> to a server on loopback; an empty token sends no token header.
Answer Post(int port, const std::string& op, const nlohmann::json& body,
            const std::string& token = "");

// A place for one store: made fresh per test, removed after.
class StoreSite {
public:
    // kind: "sqlite" or "postgresql"; Url() is empty when PostgreSQL is not available.
    explicit StoreSite(const std::string& kind);
    ~StoreSite();
    const std::string& Url() const { return url_; }

private:
    std::string kind_;
    std::string url_;
    std::filesystem::path dir_;
    std::string schema_;
};

class BackendWorld : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // POST /v1/<op>; an empty token sends no token header.
    Answer Call(const std::string& op, const nlohmann::json& body, const std::string& token = "");
    // Signs a device in (creating its account) and returns its session token.
    std::string SignIn(const std::string& customId, std::string* playerId = nullptr);

    void AdvanceClock(std::chrono::system_clock::duration d) { now_ = now_.load() + d; }
    void SetClock(std::chrono::system_clock::time_point t) { now_ = t; }

    Api& api() { return *api_; }
    int port() const { return server_->port(); }

    std::unique_ptr<StoreSite> site_;
    std::atomic<std::chrono::system_clock::time_point> now_;
    std::unique_ptr<Api> api_;
    std::unique_ptr<server::HttpServer> server_;
    std::thread serving_;
};

// Both stores for a parameterized suite; PostgreSQL cases skip unless NEBRIX_TEST_PG is set.
#define NEBRIX_BOTH_STORES(Suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values("sqlite", "postgresql"), \
                             [](const auto& param) { return param.param; })

}  // namespace nebrix::backend::test
