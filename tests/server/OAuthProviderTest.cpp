// The sign-in provider over real HTTP on loopback: the page's refusals, PKCE, the one-shot code,
// its expiry, the redirect rule, the graph, the hand-off to the game's account, and what the
// store and the request log keep.

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <httplib.h>

#include "backend/BackendWorld.h"
#include "backend/OAuthProvider.h"
#include "backend/Token.h"
#include "codec/Sha256.h"
#include "codec/UrlEncode.h"
#include "support/SocialPageClient.h"

namespace nebrix::backend::test {
namespace {

using nebrix::testing::SocialPageClient;
using nlohmann::json;

// 56 characters, with the four punctuation marks a PKCE verifier may contain, so the exchange also
// shows that they survive the form encoding.
const std::string kVerifier = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUV0123-._~";
const std::string kRedirect = "http://127.0.0.1:5555/callback";

// The defaults make a request the provider accepts; a test changes only the field it is about. The
// challenge is derived from kVerifier, which Exchange sends by default, so the two match unless a
// test breaks them.
struct AuthParams {
    std::string responseType = "code", clientId = "nebrix-desktop", redirectUri = kRedirect,
                scope = "public_profile,email", state = "st-42", challenge = codec::S256(kVerifier),
                method = "S256";
};

class OAuthProviderTest : public BackendWorld {
protected:
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port()); }

    std::string AuthorizeUrl(const AuthParams& p) const {
        auto e = [](const std::string& s) { return codec::UrlEncode(s); };
        std::string url = Origin() + "/oauth/authorize?response_type=" + e(p.responseType) +
                          "&client_id=" + e(p.clientId) + "&redirect_uri=" + e(p.redirectUri) +
                          "&scope=" + e(p.scope) + "&state=" + e(p.state);
        // An empty challenge or method leaves the parameter out altogether, while other empty
        // fields are sent with no value: a cleared redirectUri gives "redirect_uri=" and nothing
        // after it.
        if (!p.challenge.empty()) url += "&code_challenge=" + e(p.challenge);
        if (!p.method.empty()) url += "&code_challenge_method=" + e(p.method);
        return url;
    }

    // Runs the page to an allowed code; empty on failure.
    std::string AllowedCode(SocialPageClient& browser, const std::string& name = "Nova Star",
                            int avatar = 2, const AuthParams& p = {}) {
        // The page must be opened first, because the answer is tied to its cookie and form token.
        // The checks use EXPECT, as ASSERT works only in a function returning void.
        auto page = browser.Open(AuthorizeUrl(p));
        EXPECT_EQ(page.status, 200) << page.html;
        auto posted = browser.Answer("allow", name, avatar);
        EXPECT_EQ(posted.status, 303) << posted.html;
        EXPECT_EQ(posted.location.rfind(p.redirectUri + "?", 0), 0u) << posted.location;
        EXPECT_EQ(SocialPageClient::QueryParam(posted.location, "state"), p.state);
        return SocialPageClient::QueryParam(posted.location, "code");
    }

    // Left at its defaults, this is the exchange that fits a code from AllowedCode; the refusal
    // tests change one argument at a time. A null result means that no HTTP answer came back.
    httplib::Result Exchange(const std::string& code, const std::string& verifier = kVerifier,
                             const std::string& redirect = kRedirect,
                             const std::string& client = "nebrix-desktop") {
        httplib::Client c("127.0.0.1", port());
        httplib::Params form{{"grant_type", "authorization_code"},
                             {"code", code},
                             {"redirect_uri", redirect},
                             {"client_id", client}};
        // An empty verifier leaves the field out, which is the "no verifier" case.
        if (!verifier.empty()) form.emplace("code_verifier", verifier);
        return c.Post("/oauth/token", form);
    }

    std::string TokenFor(const std::string& code) {
        auto res = Exchange(code);
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        // No answer, or a JSON answer without the field, gives an empty string.
        return res ? json::parse(res->body).value("access_token", "") : "";
    }

    httplib::Result Graph(const std::string& path, const std::string& token) {
        httplib::Client c("127.0.0.1", port());
        httplib::Headers h;
        // An empty token sends no Authorization header at all, as a caller without a sign-in
        // would.
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        return c.Get(path.c_str(), h);
    }
};

TEST_P(OAuthProviderTest, AllowGivesACodeWhoseTokenReadsTheNameAndPicture) {
    SocialPageClient browser;
    auto page = browser.Open(AuthorizeUrl({}));
    ASSERT_EQ(page.status, 200);
    for (const char* text : {"Solitaire Nebrix", "public_profile", "email", "name=\"name\"",
                             "value=\"allow\"", "value=\"cancel\"", "/oauth/avatars/5.png"})
        EXPECT_NE(page.html.find(text), std::string::npos) << text;

    std::string code = AllowedCode(browser);
    ASSERT_TRUE(Token::WellFormed(code)) << code;
    auto res = Exchange(code);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    json token = json::parse(res->body);
    EXPECT_EQ(token["token_type"], "Bearer");
    // The scope was asked for with a comma between its two names and comes back with a space.
    EXPECT_EQ(token["scope"], "public_profile email");
    std::string access = token["access_token"], userId = token["user_id"];

    auto me = Graph("/graph/me?fields=name", access);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200);
    EXPECT_EQ(json::parse(me->body)["name"], "Nova Star");
    EXPECT_EQ(json::parse(me->body)["id"], userId);

    // The game's own picture query, and the public address other players' games fetch.
    for (const std::string& path :
         {std::string("/graph/me/picture?type=square&height=128&width=128"),
          "/graph/" + userId + "/picture?width=128&height=128"}) {
        // Only the /me/ address needs the token, as it depends on who asks; the address with the
        // user id is fetched without one.
        auto pic = Graph(path, path.find("/me/") != std::string::npos ? access : "");
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->status, 200) << path;
        EXPECT_EQ(pic->get_header_value("Content-Type"), "image/png");
        // The header reads below reach byte 23, so a shorter body must stop the test here.
        ASSERT_GT(pic->body.size(), 24u);
        EXPECT_EQ(pic->body.substr(1, 3), "PNG");
        // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and 4 of chunk type,
        // so the big-endian width is at 8 + 4 + 4 = 16 and the height at 20.
        auto be32 = [&](size_t at) {
            const auto* b = reinterpret_cast<const unsigned char*>(pic->body.data() + at);
            return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        };
        EXPECT_EQ(be32(16), 128);
        EXPECT_EQ(be32(20), 128);
    }
    EXPECT_EQ(Graph("/graph/me?fields=name", "")->status, 401);
    EXPECT_EQ(Graph("/graph/me?fields=name", std::string(64, 'a'))->status, 401);
}

struct PageRefusal {
    const char* what;
    AuthParams params;
    const char* error;  // the error sent back to the app; null: a page, no redirect
};

// Builds a good request and spoils it with edit. Lambdas without captures convert to the plain
// function pointer, so a row of the table can hold its change inline.
AuthParams With(void (*edit)(AuthParams&)) {
    AuthParams p;
    edit(p);
    return p;
}

TEST_P(OAuthProviderTest, BadRequestsAreRefusedAndOnlyAGoodAddressHearsOfIt) {
    // A bad client or redirect address gets an error page, since an address that failed its check
    // must not be sent anything; other faults are reported to the good address. Several bad
    // addresses begin just like a loopback one and would pass a mere prefix check: in the "user
    // part" and "port then host" rows, what looks like the host is only a login before the @, and
    // the real host follows.
    const PageRefusal cases[] = {
        {"no challenge", With([](AuthParams& p) { p.challenge.clear(); }), "invalid_request"},
        {"plain method", With([](AuthParams& p) { p.method = "plain"; }), "invalid_request"},
        {"no method (plain by default)", With([](AuthParams& p) { p.method.clear(); }),
         "invalid_request"},
        {"short challenge", With([](AuthParams& p) { p.challenge = "abc"; }), "invalid_request"},
        {"implicit grant", With([](AuthParams& p) { p.responseType = "token"; }),
         "unsupported_response_type"},
        {"unknown permission", With([](AuthParams& p) { p.scope = "public_profile user_friends"; }),
         "invalid_scope"},
        {"unknown client", With([](AuthParams& p) { p.clientId = "other-app"; }), nullptr},
        {"https", With([](AuthParams& p) { p.redirectUri = "https://127.0.0.1:5555/cb"; }),
         nullptr},
        {"localhost", With([](AuthParams& p) { p.redirectUri = "http://localhost:5555/cb"; }),
         nullptr},
        {"another host",
         With([](AuthParams& p) { p.redirectUri = "http://127.0.0.1.evil.example/"; }), nullptr},
        {"user part", With([](AuthParams& p) { p.redirectUri = "http://127.0.0.1@evil.example/"; }),
         nullptr},
        {"port then host", With([](AuthParams& p) { p.redirectUri = "http://127.0.0.1:80@evil/"; }),
         nullptr},
        {"port 0", With([](AuthParams& p) { p.redirectUri = "http://127.0.0.1:0/cb"; }), nullptr},
        {"port too big", With([](AuthParams& p) { p.redirectUri = "http://127.0.0.1:65536/"; }),
         nullptr},
        {"fragment", With([](AuthParams& p) { p.redirectUri = "http://127.0.0.1:5555/cb#x"; }),
         nullptr},
        {"no redirect", With([](AuthParams& p) { p.redirectUri.clear(); }), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SocialPageClient browser;
        httplib::Client client("127.0.0.1", port());
        // A plain client does not follow redirects by default, so the first answer's status and
        // Location can be checked. It takes a path, so the origin is cut off the URL.
        auto res = client.Get(AuthorizeUrl(c.params).substr(Origin().size()).c_str());
        ASSERT_TRUE(res);
        std::string location = res->get_header_value("Location");
        if (c.error) {
            EXPECT_EQ(res->status, 303);
            EXPECT_EQ(location.rfind(kRedirect + "?", 0), 0u) << location;
            EXPECT_EQ(SocialPageClient::QueryParam(location, "error"), c.error);
            EXPECT_EQ(SocialPageClient::QueryParam(location, "state"), "st-42");
            EXPECT_EQ(SocialPageClient::QueryParam(location, "code"), "");
        } else {
            EXPECT_EQ(res->status, 400);
            EXPECT_EQ(location, "");
            EXPECT_NE(res->body.find("cannot go on"), std::string::npos);
        }
    }
    // Any port of the loopback address, with or without a path, is good.
    for (const char* good : {"http://127.0.0.1:1/", "http://127.0.0.1:65535/cb?x=1",
                             "http://127.0.0.1", "http://127.0.0.1:49152"})
        EXPECT_TRUE(OAuthProvider::LoopbackRedirect(good)) << good;
}

TEST_P(OAuthProviderTest, CancelTellsTheAppWithTheStateAndGivesNoCode) {
    SocialPageClient browser;
    browser.Open(AuthorizeUrl({}));
    auto posted = browser.Answer("cancel", "", 0);
    EXPECT_EQ(posted.status, 303);
    EXPECT_EQ(SocialPageClient::QueryParam(posted.location, "error"), "access_denied");
    EXPECT_EQ(SocialPageClient::QueryParam(posted.location, "state"), "st-42");
    EXPECT_EQ(SocialPageClient::QueryParam(posted.location, "code"), "");
}

TEST_P(OAuthProviderTest, TheFormNeedsItsPageAndAGoodName) {
    struct Case {
        const char* what;
        std::string name;
        int avatar;
        std::map<std::string, std::string> replace;
        int status;
        const char* shows;
    };
    // The long name has 41 characters, one over the limit of 40. In the control character row the
    // escape ends after 01, as v is not a hex digit. The wrong form token is the only row with
    // 403; the others are 400, for bad input on a real page.
    const Case cases[] = {
        {"a forged form token", "Nova", 1, {{"form_token", std::string(64, 'b')}}, 403, "expired"},
        {"a blank name", "   ", 1, {}, 400, "enter your name"},
        {"a long name", std::string(41, 'x'), 1, {}, 400, "longer than 40"},
        {"a control character", "No\x01va", 1, {}, 400, "cannot be shown"},
        {"no such picture", "Nova", 9, {}, 400, "choose one of the pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new browser per row, so no cookie or form token carries over from the row before.
        SocialPageClient browser;
        browser.Open(AuthorizeUrl({}));
        auto posted = browser.Answer("allow", c.name, c.avatar, c.replace);
        EXPECT_EQ(posted.status, c.status);
        EXPECT_EQ(posted.location, "");
        EXPECT_NE(posted.html.find(c.shows), std::string::npos) << posted.html.substr(0, 400);
    }
    // Without the page's cookie (another site posting the form) there is no code either.
    SocialPageClient browser;
    browser.Open(AuthorizeUrl({}));
    browser.cookies.clear();
    EXPECT_EQ(browser.Answer("allow", "Nova", 1).status, 403);
}

// Each row spoils one part of an otherwise good exchange. After the table, the test shows that a
// single refusal uses up the code, and that a code still works shortly before its life ends.
TEST_P(OAuthProviderTest, TheExchangeChecksTheVerifierAddressClientAndLifetime) {
    struct Case {
        const char* what;
        std::string verifier, redirect, client;
        std::chrono::seconds wait;
        int status;
        const char* error;
    };
    // Replacing the first letter, a, with z keeps the wrong verifier the same length. The
    // challenge sent as verifier must fail as well, because S256 compares the hash of the
    // verifier, not the verifier itself. A changed port alone makes the address a different one:
    // 5556 against 5555.
    const Case cases[] = {
        {"wrong verifier", std::string(kVerifier).replace(0, 1, "z"), kRedirect, "nebrix-desktop",
         std::chrono::seconds(0), 400, "invalid_grant"},
        {"no verifier", "", kRedirect, "nebrix-desktop", std::chrono::seconds(0), 400,
         "invalid_request"},
        {"the challenge as verifier", codec::S256(kVerifier), kRedirect, "nebrix-desktop",
         std::chrono::seconds(0), 400, "invalid_grant"},
        {"another address", kVerifier, "http://127.0.0.1:5556/callback", "nebrix-desktop",
         std::chrono::seconds(0), 400, "invalid_grant"},
        {"another client", kVerifier, kRedirect, "other-app", std::chrono::seconds(0), 401,
         "invalid_client"},
        {"past its life", kVerifier, kRedirect, "nebrix-desktop", std::chrono::seconds(61), 400,
         "invalid_grant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SocialPageClient browser;
        // Each row needs its own code, as a refused exchange uses the code up.
        std::string code = AllowedCode(browser);
        // The clock moves between issue and exchange, so only the last row, at 61 seconds, is
        // late.
        AdvanceClock(c.wait);
        auto res = Exchange(code, c.verifier, c.redirect, c.client);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        EXPECT_EQ(json::parse(res->body).value("error", ""), c.error);
        EXPECT_EQ(json::parse(res->body).count("access_token"), 0u);
    }
    // A code that was refused once does not work afterwards with the right verifier.
    SocialPageClient browser;
    std::string code = AllowedCode(browser);
    ASSERT_EQ(Exchange(code, std::string(kVerifier).replace(0, 1, "z"))->status, 400);
    EXPECT_EQ(Exchange(code)->status, 400);
    // Within its life it works.
    code = AllowedCode(browser);
    // 59 seconds pass and 61 do not, so the limit lies between them.
    AdvanceClock(std::chrono::seconds(59));
    EXPECT_EQ(Exchange(code)->status, 200);
}

TEST_P(OAuthProviderTest, ACodeUsedTwiceRevokesTheTokenItGave) {
    SocialPageClient browser;
    std::string code = AllowedCode(browser);
    std::string access = TokenFor(code);
    ASSERT_EQ(Graph("/graph/me?fields=name", access)->status, 200);
    // The same exchange as the one in TokenFor, so the only thing wrong is that the code has been
    // used.
    auto again = Exchange(code);
    EXPECT_EQ(again->status, 400);
    EXPECT_EQ(json::parse(again->body)["error"], "invalid_grant");
    // The token worked a moment ago; the repeated code has to take it away, since the provider
    // cannot tell which of the two senders was the rightful one.
    EXPECT_EQ(Graph("/graph/me?fields=name", access)->status, 401);
}

TEST_P(OAuthProviderTest, TokensExpireAndAreKeptOnlyAsHashes) {
    SocialPageClient browser;
    std::string code = AllowedCode(browser);
    std::string access = TokenFor(code);
    api().store().Transact(TxKind::Read, [&](Tx& tx) {
        for (const char* sql :
             {"SELECT token_hash FROM oauth_tokens", "SELECT code_hash FROM oauth_codes",
              "SELECT secret_hash FROM oauth_browsers"})
            for (const Row& row : tx.Run(sql)) {
                EXPECT_NE(row.Text(0), access);
                EXPECT_NE(row.Text(0), code);
                EXPECT_EQ(row.Text(0).size(), 64u);
            }
        // The loop above would pass on empty tables. This lookup shows that the token's row exists
        // and is found by its hash.
        EXPECT_EQ(tx.Run("SELECT 1 FROM oauth_tokens WHERE token_hash = $1", {Token::Hash(access)})
                      .size(),
                  1u);
    });
    // One second past the lifetime, so the token must be refused even though nobody revoked it.
    AdvanceClock(OAuthProvider::kTokenLifetime + std::chrono::seconds(1));
    EXPECT_EQ(Graph("/graph/me?fields=name", access)->status, 401);
}

TEST_P(OAuthProviderTest, TheBrowserStaysSignedInAsTheSameUser) {
    SocialPageClient browser;
    // The browser's cookies tie its visits together, so the provider can find the same user again.
    std::string first = json::parse(Exchange(AllowedCode(browser, "Nova", 3))->body)["user_id"];
    auto page = browser.Open(AuthorizeUrl({}));
    // On the second visit the form comes filled in with the earlier answers.
    EXPECT_NE(page.html.find("value=\"Nova\""), std::string::npos);
    EXPECT_NE(page.html.find("value=\"3\" checked"), std::string::npos);
    json second = json::parse(Exchange(AllowedCode(browser, "Nova Prime", 4))->body);
    EXPECT_EQ(second["user_id"], first);
    EXPECT_EQ(json::parse(Graph("/graph/me?fields=name", second["access_token"])->body)["name"],
              "Nova Prime");
    // Another browser is another user.
    SocialPageClient other;
    EXPECT_NE(json::parse(Exchange(AllowedCode(other, "Vega"))->body)["user_id"], first);
}

// Two identities meet here: the game account behind the session and the provider's user behind the
// access token. The answer must carry the game account's id with the provider's name.
TEST_P(OAuthProviderTest, TheCredentialLinksTheProviderUserToTheCallersAccount) {
    std::string playerId;
    std::string session = SignIn("device-1", &playerId);
    SocialPageClient browser;
    std::string access = TokenFor(AllowedCode(browser, "Nova Star"));
    Answer a = Call("SignInWithCredential", {{"accessToken", access}}, session);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.body["userId"], playerId);
    EXPECT_EQ(a.body["displayName"], "Nova Star");

    // The three refusals are a token never issued, a call without a session, and a call without a
    // token. The first two give 401, the last 400.
    EXPECT_EQ(Call("SignInWithCredential", {{"accessToken", std::string(64, 'c')}}, session).status,
              401);
    EXPECT_EQ(Call("SignInWithCredential", {{"accessToken", access}}).status, 401);
    EXPECT_EQ(Call("SignInWithCredential", json::object(), session).status, 400);
}

TEST_P(OAuthProviderTest, TheRequestLogHoldsNoCodeTokenOrVerifier) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("nebrix-oauth-log-" + Token::NewPlayerId()))
            .string();
    std::FILE* log = std::fopen(path.c_str(), "w+");
    ASSERT_TRUE(log);
    server::ServerOptions options;
    options.port = 0;
    options.log = log;
    // A second server over the same API, since this test needs a log it can read. The Exchange and
    // Graph helpers talk to the fixture's port, so the requests are written out here.
    server::HttpServer logged(api(), options);
    std::string error;
    ASSERT_TRUE(logged.Bind(error)) << error;
    std::thread serving([&] { logged.Run(); });

    std::string origin = "http://127.0.0.1:" + std::to_string(logged.port());
    std::string url = AuthorizeUrl({});
    url.replace(0, Origin().size(), origin);
    SocialPageClient browser;
    browser.Open(url);
    std::string code =
        SocialPageClient::QueryParam(browser.Answer("allow", "Nova", 1).location, "code");
    httplib::Client c("127.0.0.1", logged.port());
    auto res = c.Post("/oauth/token", httplib::Params{{"grant_type", "authorization_code"},
                                                      {"code", code},
                                                      {"redirect_uri", kRedirect},
                                                      {"client_id", "nebrix-desktop"},
                                                      {"code_verifier", kVerifier}});
    std::string access = json::parse(res->body)["access_token"];
    c.Get("/graph/me?fields=name", {{"Authorization", "Bearer " + access}});
    // Run returns once the server is stopped, the join waits for that, and only then is the log
    // closed and read. Another order could miss lines or close the file under the writer.
    logged.Stop();
    serving.join();
    std::fclose(log);

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    // Shows that the log was written at all; on an empty file the checks below would prove
    // nothing.
    EXPECT_NE(text.str().find("path=/oauth/token status=200"), std::string::npos) << text.str();
    // The state and the challenge travel in the address of the page, so they would show up if the
    // log kept query strings.
    for (const std::string& secret :
         {code, access, kVerifier, codec::S256(kVerifier), std::string("st-42")})
        EXPECT_EQ(text.str().find(secret), std::string::npos) << secret;
}

// TEST_P cases run only once their suite is instantiated with parameters, which is what this macro
// is for.
NEBRIX_BOTH_STORES(OAuthProviderTest);

}  // namespace
}  // namespace nebrix::backend::test
