/*
 * Plays rewarded and interstitial ads through the automate console of a real child process. Each
 * step triggers an ad, advances game time, then reads the events that arrived since the last read,
 * so the order of the calls decides what each comparison sees. One process carries the whole run,
 * and its counters build up from step to step. After it exits, the analytics database it left in
 * the data dir is counted as well.
 */
#include "e2e/AutomateProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

namespace nebrix::testing {
namespace {

using nlohmann::json;

class AdsAutomateTest : public ::testing::Test {
protected:
    // The file has to exist before a test starts the process. Three seconds is the length the
    // steps below are timed against: closing after 1 s is early, closing after 3.5 s is past the
    // end.
    AdsAutomateTest() {
        // The data dir's settings override the shipped ones key by key.
        std::ofstream(dir_.path() + "/settings.json") << R"({"adVideoSeconds": 3})";
    }
    std::vector<std::string> Args() const {
        return {"--data-dir", dir_.path(), "--seed", "7", "--now", "2026-12-23T10:00:00"};
    }
    struct Seen {
        std::vector<std::string> analytics, logs;
    };
    // Splits the answer into analytics names and log texts, each kept in order of arrival. Asking
    // also uses the events up: the next call returns only newer ones, which is why the exact lists
    // below hold one step each.
    static Seen Events(AutomateProcess& p) {
        Seen s;
        const json answer = p.Ask(R"({"cmd":"events"})");
        for (const auto& e : answer["events"]) {
            if (e["type"] == "analytics") s.analytics.push_back(e["name"]);
            if (e["type"] == "log") s.logs.push_back(e["text"]);
        }
        return s;
    }
    // Matches part of a line, so a log may carry more text around the phrase.
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static json Call(AutomateProcess& p, const std::string& target, const std::string& op,
                     json args = json::array()) {
        // A refused call is reported here but does not stop the test; the answer is still
        // returned.
        json answer =
            p.Ask(json{{"cmd", "call"}, {"target", target}, {"op", op}, {"args", args}}.dump());
        EXPECT_EQ(answer["ok"], true) << answer;
        return answer;
    }
    TempDir dir_;
};

TEST_F(AdsAutomateTest, ScriptsReachEveryPathOfAnAdAndReadTheManager) {
    AutomateProcess p(Args());
    json ads = p.Ask(R"({"cmd":"state"})")["ads"];
    EXPECT_EQ(ads["timeBetweenShowAds"], 150);
    EXPECT_EQ(ads["levelShowAds"], 2);
    EXPECT_EQ(ads["canGetAdsFromRemote"], true);
    EXPECT_EQ(ads["totalClickReward"], 0);
    p.Ask(R"({"cmd":"advance","seconds":3})");
    json network = p.Ask(R"({"cmd":"state"})")["adNetwork"];
    EXPECT_EQ(network["interstitial"], "ready");
    EXPECT_EQ(network["rewardedVideo"], "ready");
    // Drops the start-up events, so that the first comparison sees only what the rewarded video
    // caused.
    Events(p);

    // A click, then a close before the end: no reward, no success analytics.
    Call(p, "AdsManager", "ShowRewardVideoAds");
    p.Ask(R"({"cmd":"advance","seconds":1})");
    // The game stands still while the ad is up, yet advancing still moves the ad's own playback.
    // The scale must be back at 1 once the ad is closed.
    EXPECT_EQ(p.Ask(R"({"cmd":"state"})")["timeScale"], 0);
    Call(p, "HouseAdNetwork", "ClickAd");
    Call(p, "HouseAdNetwork", "CloseAd");
    // A short step after the close gives the game frames in which to handle the result before the
    // events are read.
    p.Ask(R"({"cmd":"advance","seconds":0.1})");
    Seen early = Events(p);
    EXPECT_EQ(early.analytics, (std::vector<std::string>{"AdsRewardClick"}));
    EXPECT_FALSE(Has(early.logs, "automation: rewarded video paid"));
    json state = p.Ask(R"({"cmd":"state"})");
    EXPECT_EQ(state["ads"]["totalClickReward"], 1);
    EXPECT_EQ(state["timeScale"], 1);

    // Watched to its end: paid once.
    p.Ask(R"({"cmd":"advance","seconds":2})");
    Call(p, "AdsManager", "ShowRewardVideoAds");
    // Half a second past the end of the 3 s video, so this close counts as watched.
    p.Ask(R"({"cmd":"advance","seconds":3.5})");
    Call(p, "HouseAdNetwork", "CloseAd");
    p.Ask(R"({"cmd":"advance","seconds":0.1})");
    Seen watched = Events(p);
    EXPECT_EQ(watched.analytics,
              (std::vector<std::string>{"AdsRewardClick", "AdsRewardSuccess", "AdsTotal"}));
    EXPECT_TRUE(Has(watched.logs, "automation: rewarded video paid"));

    // A show failure.
    p.Ask(R"({"cmd":"advance","seconds":2})");
    // Has to be set before the show it is meant to break.
    Call(p, "HouseAdNetwork", "FailNextShow");
    Call(p, "AdsManager", "ShowRewardVideoAds");
    p.Ask(R"({"cmd":"advance","seconds":0.1})");
    EXPECT_TRUE(Has(Events(p).logs, "automation: rewarded video failed"));

    // An interstitial for a level-1 player once the minimum level allows it, clicked, and the
    // reload after it forced to fail.
    Call(p, "AdsManager", "SetRemoteValues", {true, 150, 1});
    // Set before the show because the load it must hit is the one that follows the closed ad.
    Call(p, "HouseAdNetwork", "FailNextLoads", {1});
    Call(p, "AdsManager", "ShowInterAds");
    p.Ask(R"({"cmd":"advance","seconds":0.1})");
    Call(p, "HouseAdNetwork", "ClickAd");
    Call(p, "HouseAdNetwork", "CloseAd");
    // Leaves time for the reload to be tried and to fail, which adds the last name in the list
    // below.
    p.Ask(R"({"cmd":"advance","seconds":2})");
    Seen inter = Events(p);
    EXPECT_EQ(inter.analytics, (std::vector<std::string>{"AdsInterShow", "AdsTotal",
                                                         "AdsInterSuccess", "AdsInterLoadFaild"}));
    state = p.Ask(R"({"cmd":"state"})")["ads"];
    EXPECT_EQ(state["totalClick"], 1);
    EXPECT_EQ(state["totalLoadFaild"], 1);
    EXPECT_EQ(state["canShowAds"], false);
    // The process must have ended before its database is opened and counted.
    p.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(p.Wait(), 0);

    // Every analytics event is also kept in the data dir (sent on to the backend or waiting).
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir_.path() + "/analytics.sqlite3").c_str(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM analytics_events", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The lists compared above hold 1 + 3 + 4 = 8 events; the ninth came in a batch whose names
    // are not compared.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 9);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
}

}  // namespace
}  // namespace nebrix::testing
