/*
 * Sends signed-in requests to the backend and checks how statistics are stored, ranked and
 * refused. A test takes a token from SignIn, posts values through Call, then reads a leaderboard
 * back, so updates are judged by what later queries return. Stat and Board build the request
 * bodies and Values reduces a reply to its numbers in rank order. Several expectations depend on
 * the clock the fixture controls: period totals start over with it, and equal values are ordered
 * by when they were reached.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"

namespace nebrix::backend::test {
namespace {

using nlohmann::json;
using Statistics = BackendWorld;

// The innermost braces make one object and the pair around it makes nlohmann build an array of
// one, since the request takes a list of updates. The value is 64-bit so that a number just past
// the int range, such as 2147483648, can be sent unchanged to test its refusal.
json Stat(const std::string& name, std::int64_t value) {
    return {{"statistics", {{{"statisticName", name}, {"value", value}}}}};
}

// The defaults ask for the first ten rows with name, avatar and statistics switched on. A test
// that needs rows without those fields must write its own body.
json Board(const std::string& name, int start = 0, int count = 10) {
    return {{"statisticName", name},
            {"startPosition", start},
            {"maxResultsCount", count},
            {"profileConstraints",
             {{"showDisplayName", true}, {"showAvatarUrl", true}, {"showStatistics", true}}}};
}

// The reply must contain "leaderboard": operator[] on a const json does not create a missing key,
// it requires the key to exist. An empty board gives an empty vector.
std::vector<std::int64_t> Values(const json& board) {
    std::vector<std::int64_t> out;
    for (const auto& e : board["leaderboard"]) out.push_back(e["statValue"]);
    return out;
}

// "Top Star" keeps the latest value, so 40, 42, 41 leaves 41 and not the highest, 42. The daily,
// monthly and ads names add up, as in 2 + 3 + 1 = 6. The saturating case sends 2147483643 and then
// 5, which would come to 2147483648, one past the limit, and is held at 2147483647.
TEST_P(Statistics, EachStatisticAggregatesItsOwnWay) {
    struct Case {
        const char* name;
        std::vector<int> sent;
        std::int64_t kept;
    } cases[] = {
        {"Top Star", {40, 42, 41}, 41},
        {"TopStarDaily", {2, 3, 1}, 6},
        {"TopStarMonthly", {2, 3}, 5},
        {"TopWatchAds", {1, 1, 1, 1}, 4},
        {"SomethingElse", {5, 9}, 9},
        // Sums saturate instead of wrapping round to a negative total.
        {"TopWatchAds", {2147483647 - 4, 5}, 2147483647},
    };
    // Counts on across the cases, so no two of them share a device and inherit earlier values.
    int device = 0;
    for (const Case& c : cases) {
        // A player of its own per case, so each board holds that one value.
        std::string token = SignIn("device-" + std::to_string(device++));
        for (int v : c.sent)
            ASSERT_EQ(Call("UpdatePlayerStatistics", Stat(c.name, v), token).status, 200);
        json board = Call("GetLeaderboard", Board(c.name), token).body;
        // TopWatchAds occurs twice, so by the last case its board holds two players. Reading the
        // front still works because 2147483647 ranks above the earlier 4; with those two cases
        // swapped, the smaller one would read the wrong row.
        EXPECT_EQ(Values(board).front(), c.kept) << c.name;
    }
}

TEST_P(Statistics, DailyAndMonthlySumsStartAfreshWithTheServersDayAndMonth) {
    using namespace std::chrono;
    // One minute before midnight on the last day of a month, so a single small step crosses both
    // boundaries.
    SetClock(sys_days{year{2026} / 1 / 31} + hours(23) + minutes(59));
    std::string token = SignIn("device");
    for (const char* name : {"TopStarDaily", "TopStarMonthly", "TopWatchAds"})
        Call("UpdatePlayerStatistics", Stat(name, 3), token);
    AdvanceClock(minutes(2));  // 1 February, 00:01: a new day and a new month
    // Nothing has been sent since the clock moved, so the old totals must vanish from the query
    // itself and not wait for the next update.
    EXPECT_TRUE(Values(Call("GetLeaderboard", Board("TopStarDaily"), token).body).empty());
    EXPECT_TRUE(Values(Call("GetLeaderboard", Board("TopStarMonthly"), token).body).empty());
    EXPECT_EQ(Values(Call("GetLeaderboard", Board("TopWatchAds"), token).body),
              std::vector<std::int64_t>{3});
    // Sending 2 after January's 3 shows that the old total is dropped: a carried-over sum would be
    // 5.
    for (const char* name : {"TopStarDaily", "TopStarMonthly"})
        Call("UpdatePlayerStatistics", Stat(name, 2), token);
    AdvanceClock(hours(24));  // 2 February: the day starts again, the month goes on
    Call("UpdatePlayerStatistics", Stat("TopStarDaily", 1), token);
    Call("UpdatePlayerStatistics", Stat("TopStarMonthly", 1), token);
    // The daily board shows today's 1 alone, while the monthly one adds 2 + 1 = 3 across the two
    // February days.
    EXPECT_EQ(Values(Call("GetLeaderboard", Board("TopStarDaily"), token).body),
              std::vector<std::int64_t>{1});
    EXPECT_EQ(Values(Call("GetLeaderboard", Board("TopStarMonthly"), token).body),
              std::vector<std::int64_t>{3});
}

TEST_P(Statistics, BoardsRankByValueThenByWhoReachedItFirst) {
    struct Send {
        const char* device;
        int value;
    } sends[] = {{"b", 30}, {"a", 50}, {"c", 30}, {"d", 10}, {"b", 30}};
    // ids maps a player id back to its device name, so the order can be compared as letters;
    // tokens maps the device name to its token.
    std::map<std::string, std::string> ids, tokens;
    for (const char* d : {"a", "b", "c", "d"}) {
        std::string id;
        tokens[d] = SignIn(d, &id);
        ids[id] = d;
    }
    for (const Send& s : sends) {
        // Gives every send a time of its own, so the tie at 30 between b and c has a definite
        // first.
        AdvanceClock(std::chrono::minutes(1));
        Call("UpdatePlayerStatistics", Stat("Top Star", s.value), tokens[s.device]);
    }
    // b reached 30 before c; sending 30 again does not move b behind c.
    json board = Call("GetLeaderboard", Board("Top Star"), tokens["a"]).body["leaderboard"];
    std::vector<std::string> order;
    for (const auto& e : board) order.push_back(ids[e["playerId"]]);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(board[i]["position"], i);

    // Start 1 and count 2 cut out b and c. The position in a row still counts from the top of the
    // whole board, so b reports 1 although it is first on the page.
    json page = Call("GetLeaderboard", Board("Top Star", 1, 2), tokens["a"]).body["leaderboard"];
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(ids[page[0]["playerId"]], "b");
    EXPECT_EQ(page[0]["position"], 1);
    // A start beyond the last player is an empty page, not an error.
    EXPECT_TRUE(
        Call("GetLeaderboard", Board("Top Star", 10, 5), tokens["a"]).body["leaderboard"].empty());
}

TEST_P(Statistics, EntriesCarryNameAndAvatarOnlyWhenAskedAndSet) {
    std::string named = SignIn("named");
    std::string plain = SignIn("plain");
    Call("UpdateUserTitleDisplayName", {{"displayName", "Vega"}}, named);
    Call("UpdateAvatarUrl", {{"imageUrl", "https://pics.example/vega.png"}}, named);
    Call("UpdatePlayerStatistics", Stat("Top Star", 9), named);
    Call("UpdatePlayerStatistics", Stat("Top Star", 3), plain);

    json rows = Call("GetLeaderboard", Board("Top Star"), plain).body["leaderboard"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["displayName"], "Vega");
    EXPECT_EQ(rows[0]["profile"]["avatarUrl"], "https://pics.example/vega.png");
    // No name and no picture: the keys are absent, the profile is still there.
    EXPECT_FALSE(rows[1].contains("displayName"));
    ASSERT_TRUE(rows[1].contains("profile"));
    EXPECT_FALSE(rows[1]["profile"].contains("avatarUrl"));

    // Row 0 belongs to the player who has both a name and a picture, so their absence here comes
    // from not asking for them.
    json bare = Call("GetLeaderboard", {{"statisticName", "Top Star"}}, plain).body["leaderboard"];
    EXPECT_FALSE(bare[0].contains("displayName"));
    EXPECT_FALSE(bare[0].contains("profile"));
}

TEST_P(Statistics, AroundThePlayerCentresOnIt) {
    std::vector<std::string> tokens, ids;
    // Values run from 100 down to 92, which makes the loop index equal to the board position.
    for (int i = 0; i < 9; ++i) {
        std::string id;
        tokens.push_back(SignIn("p" + std::to_string(i), &id));
        ids.push_back(id);
        Call("UpdatePlayerStatistics", Stat("Top Star", 100 - i), tokens.back());  // rank i
    }
    json around = {{"statisticName", "Top Star"}, {"maxResultsCount", 3}};
    // Three rows centred on position 4 are positions 3, 4 and 5, which puts the caller in the
    // middle.
    json mid = Call("GetLeaderboardAroundPlayer", around, tokens[4]).body["leaderboard"];
    ASSERT_EQ(mid.size(), 3u);
    EXPECT_EQ(mid[1]["playerId"], ids[4]);
    EXPECT_EQ(mid[1]["position"], 4);
    json top = Call("GetLeaderboardAroundPlayer", around, tokens[0]).body["leaderboard"];
    EXPECT_EQ(top[0]["playerId"], ids[0]);
    // At the bottom the window slides up to stay full: positions 6, 7 and 8, with the caller last.
    json last = Call("GetLeaderboardAroundPlayer", around, tokens[8]).body["leaderboard"];
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[2]["playerId"], ids[8]);

    std::string newcomer = SignIn("new");
    // A player without a value is still placed, as if holding 0, right after the nine ranked ones
    // at position 9.
    json absent = Call("GetLeaderboardAroundPlayer", around, newcomer).body["leaderboard"];
    ASSERT_EQ(absent.size(), 3u);
    EXPECT_EQ(absent[2]["statValue"], 0);
    EXPECT_EQ(absent[2]["position"], 9);
    EXPECT_EQ(absent[1]["playerId"], ids[8]);
}

TEST_P(Statistics, BadUpdatesAndQueriesAreRefusedWhole) {
    std::string token = SignIn("device");
    // One entry more than the 32 that a single update may carry.
    json many = json::array();
    for (int i = 0; i < 33; ++i) many.push_back({{"statisticName", "s"}, {"value", 1}});
    struct Case {
        const char* op;
        json body;
        int status;
    } cases[] = {
        {"UpdatePlayerStatistics", json::object(), 400},
        {"UpdatePlayerStatistics", {{"statistics", json::array()}}, 400},
        {"UpdatePlayerStatistics", {{"statistics", many}}, 413},
        {"UpdatePlayerStatistics", Stat("Top Star", 2147483648LL), 400},
        {"UpdatePlayerStatistics",
         {{"statistics", {{{"statisticName", "Top Star"}, {"value", 1.5}}}}},
         400},
        {"UpdatePlayerStatistics", {{"statistics", {{{"statisticName", "Top Star"}}}}}, 400},
        {"UpdatePlayerStatistics",
         {{"statistics", {{{"statisticName", "Top Star"}, {"value", 5}}, {{"value", 1}}}}},
         400},
        {"GetLeaderboard", {{"statisticName", "Top Star"}, {"maxResultsCount", 101}}, 400},
        {"GetLeaderboard", {{"statisticName", "Top Star"}, {"maxResultsCount", 0}}, 400},
        {"GetLeaderboard", {{"statisticName", "Top Star"}, {"startPosition", -1}}, 400},
        {"GetLeaderboard", {{"statisticName", "Top Star"}, {"profileConstraints", 3}}, 400},
        {"GetLeaderboard", json::object(), 400},
    };
    // Malformed input answers 400 and too many entries answer 413. EXPECT keeps the loop going, so
    // one failing case does not hide the rest, and the dump is cut to 100 characters because the
    // 33-entry body is long.
    for (const Case& c : cases) {
        Answer a = Call(c.op, c.body, token);
        EXPECT_EQ(a.status, c.status) << c.op << " " << c.body.dump().substr(0, 100);
        EXPECT_TRUE(a.body.contains("errorMessage"));
    }
    // The good first entry of the refused update was not kept.
    EXPECT_TRUE(Values(Call("GetLeaderboard", Board("Top Star"), token).body).empty());
}

// gtest runs a TEST_P body once per parameter of an instantiation, so the suite needs one to run
// at all.
NEBRIX_BOTH_STORES(Statistics);

}  // namespace
}  // namespace nebrix::backend::test
