// Servers hold no state of their own: several over one database act as one.

#include <future>

#include <gtest/gtest.h>

#include "backend/BackendWorld.h"

namespace nebrix::backend::test {
namespace {

using nlohmann::json;
using SharedStore = ::testing::TestWithParam<std::string>;

// One complete server over the given store, with its own Api and its own connections, so that two
// nodes share nothing but the database. The server refers to the Api, so the Api is declared first
// and destroyed last.
struct Node {
    std::unique_ptr<Api> api;
    std::unique_ptr<server::HttpServer> http;
    std::future<void> serving;

    explicit Node(const std::string& url) {
        std::string error;
        auto store = OpenStore(url, error, 2);
        EXPECT_TRUE(store) << error;
        // Leaves http null when the store cannot be opened; the destructor and the test both check
        // for that.
        if (!store) return;
        api = std::make_unique<Api>(std::move(store));
        server::ServerOptions options;
        options.port = 0;
        options.threads = 4;
        options.log = nullptr;
        http = std::make_unique<server::HttpServer>(*api, options);
        EXPECT_TRUE(http->Bind(error)) << error;
        // Runs on a thread of its own at once and captures this, so a node must stay where it was
        // built.
        serving = std::async(std::launch::async, [this] { http->Run(); });
    }
    ~Node() {
        if (!http) return;
        // Run returns only after Stop, so waiting first would hang.
        http->Stop();
        serving.wait();
    }
    int port() const { return http->port(); }
};

TEST_P(SharedStore, ATokenFromOneServerWorksOnAnotherAndBothSeeOneBoard) {
    StoreSite site(GetParam());
    if (site.Url().empty()) GTEST_SKIP() << "set NEBRIX_TEST_PG to a PostgreSQL URL";
    // Declared after the site, so both servers are gone before the store's files or schema are
    // removed.
    Node a(site.Url()), b(site.Url());
    ASSERT_TRUE(a.http && b.http);

    Answer login =
        Post(a.port(), "LoginWithCustomID", {{"customId", "d1"}, {"createAccount", true}});
    ASSERT_EQ(login.status, 200);
    std::string token = login.body["sessionToken"];
    json stat = {{"statistics", {{{"statisticName", "TopStarDaily"}, {"value", 2}}}}};
    // Each server reports 2 with the token issued by the first one.
    ASSERT_EQ(Post(b.port(), "UpdatePlayerStatistics", stat, token).status, 200);
    ASSERT_EQ(Post(a.port(), "UpdatePlayerStatistics", stat, token).status, 200);

    // The second sign-in of the device, on the other server, finds the same account.
    Answer again =
        Post(b.port(), "LoginWithCustomID", {{"customId", "d1"}, {"createAccount", true}});
    EXPECT_FALSE(again.body["newlyCreated"].get<bool>());
    json board = Post(a.port(), "GetLeaderboard", {{"statisticName", "TopStarDaily"}}, token).body;
    ASSERT_EQ(board["leaderboard"].size(), 1u);
    // The board shows 2 + 2 = 4, so the second report was added to the first although another
    // server had taken that one.
    EXPECT_EQ(board["leaderboard"][0]["statValue"], 4);
    EXPECT_EQ(board["leaderboard"][0]["playerId"], again.body["playerId"]);
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedStore, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace nebrix::backend::test
