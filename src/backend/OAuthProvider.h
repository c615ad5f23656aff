#pragma once

// The social network the game signs in with: an OAuth 2.0 provider of our own (authorization code
// with PKCE, public clients on loopback redirects), its users, and the graph the game reads (the
// user's name and picture). Transport-free like Api: nebrix-server maps HTTP onto it
// (server/OAuthRoutes), the embedded backend calls it directly.
//
// Contract:
// - Thread-safe; never throws out of its public calls (store failures answer server errors).
// - Codes and access tokens are 256 random bits; the store keeps only their SHA-256. A code lives
//   kCodeLifetime, is good for one exchange, and a second exchange of it revokes the tokens the
//   first one gave.
// - Only registered clients are served, and only with redirect addresses on http://127.0.0.1 (any
//   port): the code goes to a listener on the player's own machine.
// - PKCE is required with the method S256; the token exchange checks the verifier.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Store.h"

namespace nebrix::backend {

struct AuthorizeRequest {
    std::string responseType, clientId, redirectUri, scope, state, codeChallenge,
        codeChallengeMethod;
};

// What the authorize page may show, or why it may not.
struct AuthorizeCheck {
    enum class Outcome {
        Show,           // the page with the consent form
        RedirectError,  // the client is known and its address good: the error goes back to it
        PageError,      // unknown client or bad redirect address: never redirect, show the error
    };
    Outcome outcome = Outcome::PageError;
    std::string error, errorDescription;
    std::string appName;
    std::vector<std::string> scopes;
    // The user this browser signed in before, to fill the form with.
    std::string knownName;
    int knownAvatar = 0;
    // Where an error goes (RedirectError).
    std::string location;
};

struct Consent {
    bool allow = false;
    std::string name;
    int avatar = 0;
    // The browser's standing sign-in with the provider (a cookie), empty for none.
    std::string browserSecret;
};

struct Decision {
    bool ok = false;               // false: show the page again with `error` (a bad name...)
    std::string location;          // where the browser goes: the code, or the refusal
    std::string error;             // for the page
    std::string newBrowserSecret;  // set as the browser's cookie when not empty
    // What the request itself was found to be; a form shown again is filled from it.
    AuthorizeCheck check;
};

struct TokenRequest {
    std::string grantType, code, redirectUri, clientId, codeVerifier;
};

struct ProviderAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

class OAuthProvider {
public:
    static constexpr std::chrono::seconds kCodeLifetime{60};
    static constexpr std::chrono::hours kTokenLifetime{24};
    static constexpr int kAvatarCount = 6;

    // Microseconds since 1970 (UTC): the Api hands over its own clock.
    using NowMicros = std::function<std::int64_t()>;

    OAuthProvider(Store& store, NowMicros now);

    // Registered clients: id -> the name the page shows.
    void RegisterClient(const std::string& clientId, const std::string& appName);

    AuthorizeCheck CheckAuthorize(const AuthorizeRequest& request,
                                  const std::string& browserSecret = "");
    Decision Decide(const AuthorizeRequest& request, const Consent& consent);
    ProviderAnswer Token(const TokenRequest& request);
    // GET of a graph path ("me", "me/picture", "<user id>/picture") with its query; the bearer
    // token is needed for "me" paths, a user's picture is public.
    ProviderAnswer Graph(const std::string& bearer, const std::string& path,
                         const std::map<std::string, std::string>& query);
    // The drawn avatar choice n as a PNG of side px.
    static std::string AvatarPng(int n, int side);

    // The provider user behind an access token, if it is live: {id, name, scope}.
    struct TokenOwner {
        std::string userId, name, scope;
    };
    std::optional<TokenOwner> Owner(Tx& tx, const std::string& accessToken);

    // Only http://127.0.0.1[:port][/path][?query], no fragment, no user part.
    static bool LoopbackRedirect(const std::string& uri);

private:
    std::optional<std::string> ScopeError(const std::string& scope,
                                          std::vector<std::string>& scopes) const;

    Store& store_;
    NowMicros now_;
    std::map<std::string, std::string> clients_;
};

}  // namespace nebrix::backend
