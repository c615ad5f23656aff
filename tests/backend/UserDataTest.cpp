/*
 * Checks reading and writing of per-player key/value data, its Public and Private permission, its
 * limits, and the title data that signed-in players can read. Requests go through Call with a
 * player's token, and that token, not an id in the body, decides whose data is written. Refused
 * writes are followed by a read to show that nothing of them was kept. The key limit test also
 * covers the matching limit on statistics.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"

namespace nebrix::backend::test {
namespace {

using nlohmann::json;
using UserData = BackendWorld;

TEST_P(UserData, OthersReadOnlyPublicEntriesAndNobodyWritesAnothersData) {
    std::string aliceId, bobId;
    std::string alice = SignIn("alice", &aliceId);
    std::string bob = SignIn("bob", &bobId);
    ASSERT_EQ(Call("UpdateUserData",
                   {{"data", {{"PlayerData", R"({"gold":300,"level":7})"}, {"Level", "7"}}},
                    {"permission", "Public"}},
                   alice)
                  .status,
              200);
    // Leaving out the permission stores the entry as Private, which the read below confirms.
    ASSERT_EQ(Call("UpdateUserData", {{"data", {{"Secret", "s"}}}}, alice).status, 200);  // Private

    // A body naming another player still writes the caller's own data.
    ASSERT_EQ(
        Call("UpdateUserData",
             {{"playerId", aliceId}, {"data", {{"Level", "99"}}}, {"permission", "Public"}}, bob)
            .status,
        200);

    json own = Call("GetUserData", {}, alice).body["data"];
    EXPECT_EQ(own["Level"]["value"], "7");
    EXPECT_EQ(own["Level"]["permission"], "Public");
    EXPECT_EQ(own["Secret"]["permission"], "Private");
    // The fixture's starting time; this test does not move the clock.
    EXPECT_EQ(own["Level"]["lastUpdated"], "2026-12-23T10:00:00.000Z");

    json seen = Call("GetUserData", {{"playerId", aliceId}}, bob).body["data"];
    EXPECT_EQ(seen["PlayerData"]["value"], R"({"gold":300,"level":7})");
    EXPECT_FALSE(seen.contains("Secret"));
    // Naming a private key outright gets the same treatment as listing: the key is missing from
    // the reply and nothing hints that it exists.
    EXPECT_FALSE(Call("GetUserData", {{"playerId", aliceId}, {"keys", {"Secret"}}}, bob)
                     .body["data"]
                     .contains("Secret"));
    // Bob's write landed under Bob, while Alice's own Level was still 7 above.
    EXPECT_EQ(Call("GetUserData", {{"playerId", bobId}}, alice).body["data"]["Level"]["value"],
              "99");

    // An unknown key is left out and not returned as null, so two requested keys yield one entry.
    json some = Call("GetUserData", {{"keys", {"Level", "Missing"}}}, alice).body["data"];
    EXPECT_EQ(some.size(), 1u);

    Answer ghost = Call("GetUserData", {{"playerId", "0000000000000000"}}, alice);
    EXPECT_EQ(ghost.status, 404);
}

// The second write changes value, permission and time together; the five-second step is what makes
// the new lastUpdated tell the two writes apart.
TEST_P(UserData, AWriteOverwritesValueAndPermission) {
    std::string token = SignIn("alice");
    Call("UpdateUserData", {{"data", {{"Gold", "10"}}}, {"permission", "Public"}}, token);
    AdvanceClock(std::chrono::seconds(5));
    Call("UpdateUserData", {{"data", {{"Gold", "20"}}}, {"permission", "Private"}}, token);
    json gold = Call("GetUserData", {}, token).body["data"]["Gold"];
    EXPECT_EQ(gold["value"], "20");
    EXPECT_EQ(gold["permission"], "Private");
    EXPECT_EQ(gold["lastUpdated"], "2026-12-23T10:00:05.000Z");
}

// Wrong shapes answer 400: no data, empty data, a number as value, an unknown permission, an empty
// key. Sizes one past a limit answer 413: a 65-character key, a value of 65537 bytes, or 65 keys
// in one request.
TEST_P(UserData, BadWritesAreRefusedWhole) {
    std::string token = SignIn("alice");
    json manyKeys = json::object();
    for (int i = 0; i < 65; ++i) manyKeys["k" + std::to_string(i)] = "v";
    struct Case {
        json body;
        int status;
    } cases[] = {
        {json::object(), 400},
        {{{"data", json::object()}}, 400},
        {{{"data", {{"Level", 7}}}}, 400},
        {{{"data", {{"Level", "7"}}}, {"permission", "Friends"}}, 400},
        {{{"data", {{"", "7"}}}}, 400},
        {{{"data", {{std::string(65, 'k'), "7"}}}}, 413},
        {{{"data", {{"Ok", "1"}, {"Big", std::string(64 * 1024 + 1, 'v')}}}}, 413},
        {{{"data", manyKeys}}, 413},
    };
    for (const Case& c : cases) {
        Answer a = Call("UpdateUserData", c.body, token);
        EXPECT_EQ(a.status, c.status) << c.body.dump().substr(0, 120);
        EXPECT_TRUE(a.body.contains("error"));
    }
    // The good key sent beside a bad one was not written either.
    EXPECT_TRUE(Call("GetUserData", {}, token).body["data"].empty());
}

// Two limits act here, one per request and one per player. Four batches of 64 distinct keys, k0 to
// k255, each pass the request limit and together fill the player's 256.
TEST_P(UserData, APlayerKeepsABoundedNumberOfKeysAndStatistics) {
    std::string token = SignIn("alice");
    for (int batch = 0; batch < 4; ++batch) {
        json data = json::object();
        for (int i = 0; i < 64; ++i) data["k" + std::to_string(batch * 64 + i)] = "v";
        ASSERT_EQ(Call("UpdateUserData", {{"data", data}}, token).status, 200);
    }
    // This request is tiny; it is refused because it would create the 257th key.
    Answer over = Call("UpdateUserData", {{"data", {{"one-more", "v"}}}}, token);
    EXPECT_EQ(over.status, 413);
    // Rewriting a key it has is still fine.
    EXPECT_EQ(Call("UpdateUserData", {{"data", {{"k0", "w"}}}}, token).status, 200);

    // Two batches of 32 fill the 64 statistics a player may hold, s0 to s63.
    for (int batch = 0; batch < 2; ++batch) {
        json stats = json::array();
        for (int i = 0; i < 32; ++i)
            stats.push_back(
                {{"statisticName", "s" + std::to_string(batch * 32 + i)}, {"value", 1}});
        ASSERT_EQ(Call("UpdatePlayerStatistics", {{"statistics", stats}}, token).status, 200);
    }
    json extra = {{"statistics", {{{"statisticName", "s-extra"}, {"value", 1}}}}};
    EXPECT_EQ(Call("UpdatePlayerStatistics", extra, token).status, 413);
    // s0 already exists, so updating it adds nothing to the count and passes at the limit.
    json again = {{"statistics", {{{"statisticName", "s0"}, {"value", 2}}}}};
    EXPECT_EQ(Call("UpdatePlayerStatistics", again, token).status, 200);
}

TEST_P(UserData, TitleDataIsReadBySignedInPlayers) {
    api().SetTitleData("CanShowAds", "true");
    api().SetTitleData("Motd", "hello");
    std::string token = SignIn("alice");
    // Values are strings, so "true" comes back as text and not as a JSON boolean.
    EXPECT_EQ(Call("GetTitleData", {}, token).body["data"],
              json({{"CanShowAds", "true"}, {"Motd", "hello"}}));
    EXPECT_EQ(Call("GetTitleData", {{"keys", {"CanShowAds"}}}, token).body["data"].size(), 1u);
    // Without a token the same request answers 401.
    EXPECT_EQ(Call("GetTitleData", {}).status, 401);
}

NEBRIX_BOTH_STORES(UserData);

}  // namespace
}  // namespace nebrix::backend::test
