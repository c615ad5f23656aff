// Remote values with their throttle, the analytics store, the games platform and its pages,
// over the server's HTTP face on both stores.

#include <httplib.h>

#include <gtest/gtest.h>

#include "backend/BackendWorld.h"

namespace nebrix::backend::test {
namespace {

using nlohmann::json;
using Services = BackendWorld;

// The server must know both ids; an unknown achievement is answered 404, as a test below checks.
constexpr const char* kAchievement = "CgkI9Nk4p8YQEAIQAQ";
constexpr const char* kBoard = "CgkI9Nk4p8YQEAIQAg";

// Gives an empty string and status 0 when no answer comes. The path is sent as given, so callers
// encode the query themselves.
std::string Get(int port, const std::string& path, int* status = nullptr) {
    httplib::Client client("127.0.0.1", port);
    auto res = client.Get(path.c_str());
    if (status) *status = res ? res->status : 0;
    return res ? res->body : "";
}

// Builds the body of a WriteEvents call. The ids number the events within one source, so a test
// that plays a second device passes another source.
json Events(const std::vector<std::tuple<int, std::string, std::string>>& list,
            const std::string& source = "src-1") {
    // Starts as an array, so that an empty list is sent as [] and not as null.
    json events = json::array();
    for (const auto& [id, name, when] : list)
        events.push_back({{"id", id}, {"name", name}, {"localTime", when}});
    return {{"source", source}, {"events", events}};
}

// A deleted player's events go with the account; another player's stay.
TEST_P(Services, DeletingAPlayerTakesTheirEvents) {
    // Both players send id 1 from the same source. If duplicates were judged without the player,
    // the second event would be dropped and the list at the end would be empty.
    std::string gone, kept;
    std::string goneToken = SignIn("device-1", &gone), keptToken = SignIn("device-2", &kept);
    ASSERT_EQ(
        Call("WriteEvents", Events({{1, "Level_1_win", "2026-12-23T10:00:00"}}), goneToken).status,
        200);
    ASSERT_EQ(
        Call("WriteEvents", Events({{1, "Level_1_lose", "2026-12-23T10:00:00"}}), keptToken).status,
        200);
    api().DeletePlayer(gone);
    std::vector<std::string> names;
    for (const auto& c : api().services().CountEvents()) names.push_back(c.name);
    EXPECT_EQ(names, std::vector<std::string>{"Level_1_lose"});
}

TEST_P(Services, RemoteValuesAreServedUntilAClientFetchesTooOften) {
    // The values are strings and must arrive as strings: "120" does not become a number.
    api().services().SetConfig("ESTShowAds", "120");
    api().services().SetConfig("CanShowAds", "false");
    // The fetches fall at minutes 0, 10, 20, 30 and 40, and the clock stands at 50 afterwards.
    for (int i = 0; i < 5; ++i) {
        Answer a = Call("GetRemoteConfig", {{"clientId", "device-a"}});
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_EQ(a.body["values"], json({{"CanShowAds", "false"}, {"ESTShowAds", "120"}}));
        AdvanceClock(std::chrono::minutes(10));
    }
    // Five fetches in the hour: the sixth waits until the first leaves the window.
    Answer throttled = Call("GetRemoteConfig", {{"clientId", "device-a"}});
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body["error"], "Throttled");
    // The first fetch leaves the window at minute 60, ten minutes from now, which makes 600
    // seconds.
    EXPECT_EQ(throttled.body["retryAfterSeconds"], 600) << throttled.body;
    // Each client id has a count of its own, so the throttled device does not hold up another.
    EXPECT_EQ(Call("GetRemoteConfig", {{"clientId", "device-b"}}).status, 200);

    // At minute 60 the fetch from minute 0 no longer counts, which frees one place.
    AdvanceClock(std::chrono::minutes(10));
    EXPECT_EQ(Call("GetRemoteConfig", {{"clientId", "device-a"}}).status, 200);
    // A client that names itself not is counted by its address.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Call("GetRemoteConfig", json::object()).status, 200);
    // All these calls come from loopback and share one count. The fetches made under a client id
    // did not use it up, or the five before would not have passed.
    EXPECT_EQ(Call("GetRemoteConfig", json::object()).status, 429);
    // A client id of the wrong type is an error and is not treated as missing, even though this
    // address is already throttled.
    EXPECT_EQ(Call("GetRemoteConfig", {{"clientId", 7}}).status, 400);
}

TEST_P(Services, AnalyticsEventsAreStoredOnceEachAndCountedPerDay) {
    std::string token = SignIn("dev-1");
    // Level 2 is lost on one day and won twice on the next, so the per-day rows and the per-level
    // totals differ.
    json batch = Events({{1, "Level_1_win", "2026-12-23T10:00:00"},
                         {2, "Level_2_lose", "2026-12-23T10:05:00"},
                         {3, "Level_2_win", "2026-12-24T09:00:00"},
                         {4, "Level_2_win", "2026-12-24T09:30:00"}});
    Answer first = Call("WriteEvents", batch, token);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.body["stored"], 4);
    // The answer was lost and the game sends the batch again: nothing is counted twice.
    Answer again = Call("WriteEvents", batch, token);
    EXPECT_EQ(again.body["stored"], 0);
    EXPECT_EQ(again.body["duplicates"], 4);
    // Another device of the same player has its own numbering.
    Call("WriteEvents", Events({{1, "RateStar_5", "2026-12-24T11:00:00"}}, "src-2"), token);

    // Flattened to tuples so that one comparison checks days, names, counts and their order.
    std::vector<std::tuple<std::string, std::string, std::int64_t>> counts;
    for (const auto& c : api().services().CountEvents())
        counts.emplace_back(c.day, c.name, c.count);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(counts, (decltype(counts){{"2026-12-23", "Level_1_win", 1},
                                        {"2026-12-23", "Level_2_lose", 1},
                                        {"2026-12-24", "Level_2_win", 2},
                                        {"2026-12-24", "RateStar_5", 1}}));
    // The curve adds up the days: level 2 has its one loss from the 23rd and both wins from the
    // 24th. RateStar_5 names no level and adds no entry, which leaves two.
    auto curve = ServiceApi::LevelCurve(api().services().CountEvents());
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(std::make_tuple(curve[1].level, curve[1].won, curve[1].lost),
              std::make_tuple(2, std::int64_t{2}, std::int64_t{1}));
}

TEST_P(Services, AnalyticsBatchesThatBreakTheRulesAreRefusedWhole) {
    std::string token = SignIn("dev-1");
    json tooMany = Events({});
    // 101 events are one more than a batch may hold; the good event added below makes it 102.
    for (int i = 1; i <= 101; ++i)
        tooMany["events"].push_back(
            {{"id", i}, {"name", "E"}, {"localTime", "2026-12-23T10:00:00"}});
    // Each row breaks one rule and is otherwise in order, so its status can be traced to that
    // rule.
    struct Case {
        const char* what;
        json body;
        std::string token;
        int status;
    } cases[] = {
        {"no token", Events({{1, "E", "2026-12-23T10:00:00"}}), "", 401},
        {"more than 100", tooMany, token, 413},
        {"no source", {{"events", json::array()}}, token, 400},
        {"time of another shape", Events({{1, "E", "23/12/2026 10:00"}}), token, 400},
        {"control character", Events({{1, "E\n1", "2026-12-23T10:00:00"}}), token, 400},
        {"id zero", Events({{0, "E", "2026-12-23T10:00:00"}}), token, 400},
        {"events not a list", {{"source", "s"}, {"events", "E"}}, token, 400},
    };
    for (const Case& c : cases) {
        // Each bad batch also carries one good event, which must not be stored either.
        json body = c.body;
        // The case whose events are a plain string is sent as it is, because there is no list to
        // insert into.
        if (body.contains("events") && body["events"].is_array())
            body["events"].insert(
                body["events"].begin(),
                {{"id", 9}, {"name", "Good"}, {"localTime", "2026-12-23T10:00:00"}});
        EXPECT_EQ(Call("WriteEvents", body, c.token).status, c.status) << c.what;
    }
    // Checked once after all cases: a single event stored from any refused batch would make the
    // total differ from zero.
    EXPECT_EQ(ServiceApi::EventTotal(api().services().CountEvents()), 0);
}

TEST_P(Services, PlatformAchievementUnlocksOnceAndProgressNeverShrinks) {
    std::string token = SignIn("dev-1");
    // The steps run in order on one account and build on each other. After 100 a report of 30
    // leaves 100 percent and the unlock in place; 101 and -1 lie outside the range and are
    // refused.
    struct Step {
        double percent;
        int status;
        std::int64_t kept;
        bool unlocked;
    } steps[] = {{40, 200, 40, false},
                 {100, 200, 100, true},
                 {30, 200, 100, true},
                 {101, 400, 100, true},
                 {-1, 400, 100, true}};
    for (const Step& s : steps) {
        Answer a = Call("ReportAchievementProgress",
                        {{"achievementId", kAchievement}, {"percent", s.percent}}, token);
        ASSERT_EQ(a.status, s.status) << s.percent << " " << a.body;
        // A refused report has no progress in its answer to compare.
        if (s.status != 200) continue;
        EXPECT_EQ(a.body["percent"], s.kept);
        EXPECT_EQ(a.body["unlocked"], s.unlocked);
    }
    EXPECT_EQ(Call("ReportAchievementProgress",
                   {{"achievementId", "CgkIunknownIdXXXXX"}, {"percent", 100}}, token)
                  .status,
              404);
    // No token is passed here, so a valid id and percent still give 401.
    EXPECT_EQ(Call("ReportAchievementProgress", {{"achievementId", kAchievement}, {"percent", 100}})
                  .status,
              401);
}

TEST_P(Services, PlatformBoardKeepsEachPlayersBestAndItsPagesEscapeNames) {
    std::string idA, idB;
    std::string a = SignIn("dev-a", &idA), b = SignIn("dev-b", &idB);
    // This name would run as markup if a page printed it raw; the page checks below depend on it.
    Call("UpdateUserTitleDisplayName", {{"displayName", "<script>x</script>"}}, b);
    // The token is held by pointer so that each row shows who reports. Player a goes from 12 to 12
    // (7 is lower) to 5000000000, which does not fit in 32 bits and so shows that scores are kept
    // wider.
    struct Report {
        std::string* token;
        std::int64_t score;
        std::int64_t best;
    } reports[] = {{&a, 12, 12}, {&b, 30, 30}, {&a, 7, 12}, {&a, 5000000000LL, 5000000000LL}};
    for (const Report& r : reports) {
        Answer ans = Call("ReportScore", {{"leaderboardId", kBoard}, {"score", r.score}}, *r.token);
        ASSERT_EQ(ans.status, 200) << ans.body;
        EXPECT_EQ(ans.body["best"], r.best);
    }
    // Asked on behalf of player b, whose 30 stands behind a's 5000000000; positions count from 1,
    // so b is at 2.
    json board = api().services().LeaderboardFor(kBoard, idB);
    ASSERT_EQ(board["rows"].size(), 2u);
    EXPECT_EQ(board["rows"][0]["playerId"], idA);
    EXPECT_EQ(board["you"]["position"], 2);

    int status = 0;
    std::string page = Get(port(), "/platform/leaderboard?player=" + idB, &status);
    EXPECT_EQ(status, 200);
    // Both checks are needed: the name must appear in escaped form, and the raw tag must not
    // appear anywhere.
    EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("5000000000"), std::string::npos);

    Call("ReportAchievementProgress", {{"achievementId", kAchievement}, {"percent", 100}}, a);
    std::string mine = Get(port(), "/platform/achievements?player=" + idA);
    EXPECT_NE(mine.find("UNLOCKED"), std::string::npos);
    // The parameter decodes to a quote and a tag and matches no player, so the page shows the
    // sign-in hint and no achievements.
    std::string nobody = Get(port(), "/platform/achievements?player=%27%3Cb%3E");
    EXPECT_NE(nobody.find("Sign in to the game"), std::string::npos);
    EXPECT_EQ(nobody.find("UNLOCKED"), std::string::npos);
    // The embedded game asks for the same page through the protocol.
    Answer viaOp = Call("GetPlatformPage", {{"page", "achievements"}}, a);
    ASSERT_EQ(viaOp.status, 200);
    EXPECT_NE(viaOp.body["html"].get<std::string>().find("UNLOCKED"), std::string::npos);
    // The page name is no path: a value that is not a known page is refused with 400.
    EXPECT_EQ(Call("GetPlatformPage", {{"page", "../etc"}}, a).status, 400);
}

TEST_P(Services, TheDashboardDrawsTheLevelsWonAndLost) {
    std::string token = SignIn("dev-1");
    int status = 0;
    // Read before any event is written, to check the text shown for an empty store.
    EXPECT_NE(Get(port(), "/dashboard", &status).find("No level has been won or lost yet"),
              std::string::npos);
    EXPECT_EQ(status, 200);
    Call("WriteEvents",
         Events({{1, "Level_1_win", "2026-12-23T10:00:00"},
                 {2, "Level_3_lose", "2026-12-23T10:00:00"},
                 {3, "<img src=x>", "2026-12-23T10:00:00"},
                 {4, "Level_10_win", "2026-12-23T10:00:00"}}),
         token);
    // Numbers inside names count as numbers: level 3 comes before level 10.
    std::vector<std::string> names;
    // All four events share one day, so only the names decide the order. Plain text order would
    // put Level_10 before Level_3.
    for (const auto& c : api().services().CountEvents()) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"<img src=x>", "Level_1_win", "Level_3_lose",
                                               "Level_10_win"}));
    std::string page = Get(port(), "/dashboard");
    EXPECT_NE(page.find("<svg"), std::string::npos);
    // The level and the result come out of the event name: Level_1_win counts as one win for level
    // 1.
    EXPECT_NE(page.find("level 1: 1 won"), std::string::npos);
    EXPECT_NE(page.find("level 3: 1 lost"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x&gt;"), std::string::npos);
    // The chart is inline SVG, so an img tag in the page could only come from the event's name.
    EXPECT_EQ(page.find("<img"), std::string::npos);
}

TEST_P(Services, TheCountryOfALoopbackCallerIsNotGuessed) {
    int status = 0;
    // Parsing with exceptions off turns a reply that is not JSON into a discarded value, so the
    // checks below fail instead of the test throwing.
    json answer = json::parse(Get(port(), "/json", &status), nullptr, false);
    // The request itself succeeds; that no country is known shows in the status field alone.
    EXPECT_EQ(status, 200);
    EXPECT_EQ(answer["status"], "fail");
    EXPECT_EQ(answer["message"], "private range");
    EXPECT_FALSE(answer.contains("countryCode"));
}

// GoogleTest runs the parameterized tests above only through this instantiation.
NEBRIX_BOTH_STORES(Services);

}  // namespace
}  // namespace nebrix::backend::test
