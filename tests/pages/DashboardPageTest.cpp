// The analytics dashboard and the games platform's screens in a real browser, served by a real
// nebrix-server filled through the protocol, with screenshots to look at.

#include "pages/ChromiumPage.h"
#include "pages/PageServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace nebrix::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Makes one protocol call with a client of its own, so only the token the caller passes links one
// call to the next; an empty token sends no header, which is how login is called. A request
// without a response gives null and a body that is not JSON gives a discarded value, so neither
// throws here. The HTTP status is not looked at.
json Post(int port, const std::string& op, const json& body, const std::string& token = "") {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Session-Token", token);
    auto r = client.Post(("/v1/" + op).c_str(), headers, body.dump(), "application/json");
    return r ? json::parse(r->body, nullptr, false) : json();
}

// The folder is a fixed one outside the server's own temp dir, so the pictures are still there
// after the server object has removed its files.
fs::path ShotDir() {
    fs::path dir = fs::temp_directory_path() / "nebrix-pages";
    fs::create_directories(dir);
    return dir;
}

TEST(DashboardPageTest, TheDashboardAndThePlatformScreensShowWhatPlayersDid) {
    if (auto why = ChromiumMissing()) GTEST_SKIP() << *why;
    PageServer server;
    ASSERT_NE(server.port(), 0) << server.Log();
    json login = Post(server.port(), "LoginWithCustomID",
                      {{"customId", "page-device"}, {"createAccount", true}});
    std::string token = login.value("sessionToken", "");
    std::string player = login.value("playerId", "");
    ASSERT_FALSE(token.empty()) << login;
    // The name holds a '<', so a page must write it as an HTML entity for the texts expected below
    // to be found.
    Post(server.port(), "UpdateUserTitleDisplayName", {{"displayName", "Vega <3"}}, token);
    // A curve that falls off with the levels, as real play does.
    json events = json::array();
    int id = 0;
    for (int level = 1; level <= 12; ++level) {
        // Wins fall from 13 at level 1 to 2 at level 12, while the losses below grow from 0 to 6.
        // That makes 90 wins and 36 losses, with ids 1 to 126.
        for (int i = 0; i < 14 - level; ++i)
            events.push_back({{"id", ++id},
                              {"name", "Level_" + std::to_string(level) + "_win"},
                              {"localTime", "2026-12-23T10:00:00"}});
        // Integer division gives level 1 no loss and level 12 six. The losses carry the next day's
        // date, which puts a second day into the daily counts.
        for (int i = 0; i < level / 2; ++i)
            events.push_back({{"id", ++id},
                              {"name", "Level_" + std::to_string(level) + "_lose"},
                              {"localTime", "2026-12-24T11:00:00"}});
    }
    // As the game sends them: at most a hundred a call.
    for (std::size_t from = 0; from < events.size(); from += 100) {
        // The range constructor copies a slice, and min keeps the last one inside the array: 126
        // events go out as 100 and then 26.
        json batch(events.begin() + static_cast<long>(from),
                   events.begin() + static_cast<long>(std::min(events.size(), from + 100)));
        json stored =
            Post(server.port(), "WriteEvents", {{"source", "page"}, {"events", batch}}, token);
        // A batch stored only in part would otherwise show up later as wrong totals on the
        // dashboard.
        ASSERT_EQ(stored.value("stored", 0), static_cast<int>(batch.size())) << stored;
    }
    Post(server.port(), "ReportAchievementProgress",
         {{"achievementId", "CgkI9Nk4p8YQEAIQAQ"}, {"percent", 100}}, token);
    Post(server.port(), "ReportScore", {{"leaderboardId", "CgkI9Nk4p8YQEAIQAg"}, {"score", 36}},
         token);

    struct Page {
        std::string path, shot;
        std::vector<std::string> says;
    } pages[] = {
        {"/dashboard",
         "dashboard.png",
         {"NEBRIX ANALYTICS", "Levels won and lost", "level 1: 13 won", "level 12: 6 lost",
          "Events per day", "2026-12-24"}},
        {"/platform/achievements?player=" + player,
         "achievements.png",
         {"ACHIEVEMENTS", "Explorer", "UNLOCKED", "Vega &lt;3"}},
        {"/platform/leaderboard?player=" + player,
         "leaderboard.png",
         {"Stars", "your place", "Vega &lt;3", "36"}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.path);
        fs::path shot = ShotDir() / p.shot;
        // Without this, a picture left by an earlier run would satisfy the file checks below.
        fs::remove(shot);
        PageRun run = LoadPage(server.Url(p.path),
                               {.width = 1280, .height = 900, .screenshot = shot.string()});
        ASSERT_TRUE(run.ok) << run.error;
        for (const std::string& text : p.says)
            EXPECT_NE(run.dom.find(text), std::string::npos) << text;
        EXPECT_EQ(run.dom.find("<script"), std::string::npos);
        ASSERT_TRUE(fs::exists(shot));
        EXPECT_GT(fs::file_size(shot), 20000u) << "a near-empty screenshot";
    }
}

}  // namespace
}  // namespace nebrix::testing
