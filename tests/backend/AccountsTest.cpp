/*
 * Drives sign-in, session tokens and profile edits through BackendWorld's HTTP client, so each
 * request takes the same path as a real one. Every test starts on an empty store, which is why the
 * same device names can recur from test to test. A test usually signs a device in, passes the
 * returned token to later calls, and reads the result back through a fresh sign-in that asks for
 * the profile. DeletePlayer and the clock are reached directly on the fixture.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/Token.h"

namespace nebrix::backend::test {
namespace {

using nlohmann::json;
using Accounts = BackendWorld;

TEST_P(Accounts, FirstSignInCreatesTheAccountAndLaterOnesFindIt) {
    json login = {{"customId", "device-1"}, {"createAccount", true}, {"getPlayerProfile", true}};
    Answer first = Call("LoginWithCustomID", login);
    // Stops here on failure, because the typed reads below would throw on a reply without these
    // fields.
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(first.body["newlyCreated"].get<bool>());
    std::string id = first.body["playerId"];
    EXPECT_EQ(first.body["profile"]["playerId"], id);
    // Indexing a non-const json object with a missing key yields null, so an absent name passes as
    // well as an explicit null.
    EXPECT_TRUE(first.body["profile"]["displayName"].is_null());

    Answer again = Call("LoginWithCustomID", login);
    ASSERT_EQ(again.status, 200);
    EXPECT_FALSE(again.body["newlyCreated"].get<bool>());
    EXPECT_EQ(again.body["playerId"], id);
    // Each sign-in gets a token of its own; both stay valid.
    EXPECT_NE(again.body["sessionToken"], first.body["sessionToken"]);
    EXPECT_EQ(Call("GetTitleData", {}, first.body["sessionToken"]).status, 200);
    EXPECT_EQ(Call("GetTitleData", {}, again.body["sessionToken"]).status, 200);

    // The account exists by now, so the sign-in works without createAccount; without
    // getPlayerProfile the reply carries no profile.
    Answer bare = Call("LoginWithCustomID", {{"customId", "device-1"}});
    EXPECT_TRUE(bare.body["profile"].is_null());
}

TEST_P(Accounts, SignInWithoutCreateFindsNoAccount) {
    Answer a = Call("LoginWithCustomID", {{"customId", "nobody"}, {"createAccount", false}});
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.body["error"], "NotFound");
}

TEST_P(Accounts, TokensAreCheckedOnEveryCall) {
    std::string id;
    std::string token = SignIn("device-1", &id);
    // Proves that the token has the right shape, so that its refusal below comes from the deleted
    // account and not from a format check.
    ASSERT_TRUE(Token::WellFormed(token));
    std::string other = SignIn("device-2");
    api().DeletePlayer(id);

    struct Case {
        const char* what;
        std::string token;
        int status;
        const char* code;
    } cases[] = {
        {"none", "", 401, "NotSignedIn"},
        {"not hex", "secret", 401, "InvalidSessionToken"},
        {"never issued", std::string(64, 'a'), 401, "InvalidSessionToken"},
        {"its account is gone", token, 401, "InvalidSessionToken"},
        // The stored hash is no token: a copy of the database signs nobody in.
        {"the stored hash", Token::Hash(other), 401, "InvalidSessionToken"},
        {"valid", other, 200, nullptr},
    };
    // A null code marks the case that must succeed, where there is no error field to compare.
    for (const Case& c : cases) {
        Answer a = Call("GetUserData", {}, c.token);
        EXPECT_EQ(a.status, c.status) << c.what;
        if (c.code) {
            EXPECT_EQ(a.body["error"], c.code) << c.what;
        }
    }
    // A deleted account signs in again as a new one.
    EXPECT_TRUE(Call("LoginWithCustomID", {{"customId", "device-1"}, {"createAccount", true}})
                    .body["newlyCreated"]
                    .get<bool>());
}

TEST_P(Accounts, SessionsExpire) {
    std::string token = SignIn("device-1");
    // 30 days are 720 hours. The first call comes at hour 719 and passes; two hours later, at 721,
    // the same token is refused, so using a session does not extend it.
    AdvanceClock(std::chrono::hours(24 * 30 - 1));
    EXPECT_EQ(Call("GetUserData", {}, token).status, 200);
    AdvanceClock(std::chrono::hours(2));
    EXPECT_EQ(Call("GetUserData", {}, token).status, 401);
    EXPECT_EQ(Call("GetUserData", {}, SignIn("device-1")).status, 200);
}

TEST_P(Accounts, DisplayNameAndAvatarReachTheProfile) {
    std::string token = SignIn("device-1");
    Answer name = Call("UpdateUserTitleDisplayName", {{"displayName", "Nguyễn Văn A"}}, token);
    ASSERT_EQ(name.status, 200) << name.body;
    EXPECT_EQ(name.body["displayName"], "Nguyễn Văn A");
    // The query string with its ampersand must come back unchanged, neither escaped nor cut.
    std::string url = "https://graph.example/1234/picture?width=128&height=128";
    ASSERT_EQ(Call("UpdateAvatarUrl", {{"imageUrl", url}}, token).status, 200);
    // Reads the profile through a new sign-in, so the values come from the store and not from the
    // update's own reply.
    Answer login =
        Call("LoginWithCustomID", {{"customId", "device-1"}, {"getPlayerProfile", true}});
    EXPECT_EQ(login.body["profile"]["displayName"], "Nguyễn Văn A");
    EXPECT_EQ(login.body["profile"]["avatarUrl"], url);
}

TEST_P(Accounts, RefusedNamesAndAddressesChangeNothing) {
    std::string token = SignIn("device-1");
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"displayName", "Anonymous"}}, token).status,
              200);
    // The rows sit just past a limit or break one rule: 41 characters where forty pass, a number
    // instead of a string, a missing field. The long address has 18 + 2000 = 2018 characters and
    // is answered 413, not 400, because its form is fine and only its size is not.
    struct Case {
        const char* op;
        json body;
        int status;
    } cases[] = {
        {"UpdateUserTitleDisplayName", {{"displayName", ""}}, 400},
        {"UpdateUserTitleDisplayName", {{"displayName", "   "}}, 400},
        {"UpdateUserTitleDisplayName", {{"displayName", std::string(41, 'x')}}, 400},
        {"UpdateUserTitleDisplayName", {{"displayName", "tab\there"}}, 400},
        {"UpdateUserTitleDisplayName", {{"displayName", 7}}, 400},
        {"UpdateUserTitleDisplayName", json::object(), 400},
        {"UpdateAvatarUrl", {{"imageUrl", "file:///etc/passwd"}}, 400},
        {"UpdateAvatarUrl", {{"imageUrl", "javascript:alert(1)"}}, 400},
        {"UpdateAvatarUrl", {{"imageUrl", "https://a.example/" + std::string(2000, 'p')}}, 413},
    };
    for (const Case& c : cases) {
        Answer a = Call(c.op, c.body, token);
        EXPECT_EQ(a.status, c.status) << c.body;
        EXPECT_TRUE(a.body.contains("errorMessage")) << c.body;
    }
    // Forty characters of several bytes each are still forty characters.
    std::string forty;
    // Each é takes two bytes in UTF-8, so this name is 80 bytes long and would fail a limit of
    // forty counted in bytes.
    for (int i = 0; i < 40; ++i) forty += "é";
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"displayName", forty}}, token).status, 200);
    Answer login =
        Call("LoginWithCustomID", {{"customId", "device-1"}, {"getPlayerProfile", true}});
    EXPECT_EQ(login.body["profile"]["displayName"], forty);
    // No accepted address was ever sent, so a value here could only come from one of the refused
    // ones.
    EXPECT_TRUE(login.body["profile"]["avatarUrl"].is_null());
}

NEBRIX_BOTH_STORES(Accounts);

}  // namespace
}  // namespace nebrix::backend::test
