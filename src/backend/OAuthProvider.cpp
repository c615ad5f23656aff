/*
 * Runs the sign-in half of the OAuth flow: it judges an authorize request and turns the user's
 * consent into a short-lived code. CheckAuthorize sorts a request into an error page, an error
 * sent back to the app, or a consent form, and Decide repeats that check before acting on the
 * form. Decide then creates or updates the user and stores the code's hash with the client,
 * address, challenge and scope that the Token exchange reads back. Clients have to be registered
 * first, because both the check and the exchange look them up in clients_.
 */
#include "backend/OAuthProvider.h"

#include <cstdio>

#include "backend/Limits.h"
#include "backend/Token.h"
#include "backend/Utf8.h"
#include "codec/UrlEncode.h"

namespace nebrix::backend {

using nlohmann::json;

namespace {

// One limit shared by the redirect address, the state and the scope, counted in bytes.
constexpr std::size_t kParamBytes = 512;

// The loop variable is unsigned because std::isalnum is undefined for negative values, which a
// plain char can hold for bytes from 0x80 up. An empty text passes, so the caller checks the
// length as well.
bool Unreserved(const std::string& v) {
    for (unsigned char c : v)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')) return false;
    return true;
}

// Appends to a query the address already has: ".../cb" gets "?code=...", ".../cb?x=1" gets
// "&code=...". The values in params must be encoded by the caller.
std::string WithParams(const std::string& uri, const std::string& params) {
    return uri + (uri.find('?') == std::string::npos ? "?" : "&") + params;
}

// A name the page accepts: what the backend takes as a display name.
std::string NameError(const std::string& name) {
    auto length = Utf8::Length(name);
    if (!length) return "The name is not valid text.";
    // True for an empty name too, since find_first_not_of then finds nothing.
    if (name.find_first_not_of(' ') == std::string::npos) return "Please enter your name.";
    if (*length > limits::kDisplayNameChars)
        return "The name is longer than " + std::to_string(limits::kDisplayNameChars) +
               " characters.";
    if (Utf8::HasControl(name)) return "The name holds a character that cannot be shown.";
    return "";
}

}  // namespace

// Keeps a reference to the store, which must outlive the provider.
OAuthProvider::OAuthProvider(Store& store, NowMicros now) : store_(store), now_(std::move(now)) {}

// Registering an id again replaces its name. Do this before requests are served: the map is read
// without a lock.
void OAuthProvider::RegisterClient(const std::string& clientId, const std::string& appName) {
    clients_[clientId] = appName;
}

bool OAuthProvider::LoopbackRedirect(const std::string& uri) {
    const std::string head = "http://127.0.0.1";
    if (uri.size() > kParamBytes || uri.compare(0, head.size(), head) != 0) return false;
    std::size_t i = head.size();
    if (i < uri.size() && uri[i] == ':') {
        std::size_t start = ++i;
        long port = 0;
        // Stops after five digits, which keeps the number small. In ":123456" the 6 is left over
        // and fails the '/' test below; ":65536" fails the range test.
        while (i < uri.size() && std::isdigit(static_cast<unsigned char>(uri[i])) && i - start < 5)
            port = port * 10 + (uri[i++] - '0');
        if (i == start || port < 1 || port > 65535) return false;
    }
    if (i < uri.size() && uri[i] != '/') return false;
    // A '#' is refused because WithParams appends at the end: the code would land in the fragment,
    // which browsers do not send to the listener.
    for (; i < uri.size(); ++i) {
        unsigned char c = uri[i];
        if (c <= ' ' || c >= 0x7F || c == '#' || c == '\\' || c == '"' || c == '<' || c == '>')
            return false;
    }
    return true;
}

// Splits on spaces and commas, drops repeats and keeps the first-seen order:
// "email,,public_profile email" gives email, public_profile. Returns the complaint, or nullopt
// when the scope is good; an empty scope falls back to public_profile.
std::optional<std::string> OAuthProvider::ScopeError(const std::string& scope,
                                                     std::vector<std::string>& scopes) const {
    scopes.clear();
    std::size_t at = 0;
    while (at < scope.size()) {
        std::size_t end = scope.find_first_of(" ,", at);
        if (end == std::string::npos) end = scope.size();
        std::string one = scope.substr(at, end - at);
        at = end + 1;
        if (one.empty()) continue;
        if (one != "public_profile" && one != "email") return "unknown permission " + one;
        bool seen = false;
        for (const auto& s : scopes) seen = seen || s == one;
        if (!seen) scopes.push_back(one);
    }
    if (scopes.empty()) scopes.push_back("public_profile");
    return std::nullopt;
}

// The order of the checks matters: until both the client and the redirect address are accepted,
// the outcome stays PageError and nothing is sent to the address. Later failures go through
// refuse, which reports them to the app.
AuthorizeCheck OAuthProvider::CheckAuthorize(const AuthorizeRequest& r,
                                             const std::string& browserSecret) {
    AuthorizeCheck c;
    auto client = clients_.find(r.clientId);
    if (client == clients_.end()) {
        c.error = "invalid_client";
        c.errorDescription = "This app is not known to Nebrix Social.";
        return c;
    }
    if (!LoopbackRedirect(r.redirectUri)) {
        c.error = "invalid_request";
        c.errorDescription = "The app asked to return to an address that is not on this computer.";
        return c;
    }
    c.appName = client->second;
    // Fills the shared result c and returns a copy of it. The state is echoed so that the app can
    // match the error to its request.
    auto refuse = [&](const std::string& code, const std::string& description) {
        c.outcome = AuthorizeCheck::Outcome::RedirectError;
        c.error = code;
        c.errorDescription = description;
        std::string params =
            "error=" + code + "&error_description=" + codec::UrlEncode(description);
        if (!r.state.empty()) params += "&state=" + codec::UrlEncode(r.state);
        c.location = WithParams(r.redirectUri, params);
        return c;
    };
    if (r.state.size() > kParamBytes) return refuse("invalid_request", "state is too long");
    if (r.responseType != "code")
        return refuse("unsupported_response_type", "only response_type=code is served");
    if (r.codeChallenge.empty()) return refuse("invalid_request", "code_challenge is required");
    if (r.codeChallengeMethod != "S256")
        return refuse("invalid_request", "code_challenge_method must be S256");
    // SHA-256 gives 256 bits and base64url carries 6 bits a character, so the text without padding
    // has 43 characters (42 would hold just 252 bits).
    if (r.codeChallenge.size() != 43 || !Unreserved(r.codeChallenge))
        return refuse("invalid_request", "code_challenge is not a SHA-256 in base64url");
    if (r.scope.size() > kParamBytes) return refuse("invalid_scope", "scope is too long");
    if (auto bad = ScopeError(r.scope, c.scopes)) return refuse("invalid_scope", *bad);
    c.outcome = AuthorizeCheck::Outcome::Show;
    // Looks up the earlier user just to prefill the form. A failure here is logged and the form is
    // shown without the name and picture, so a store error does not stop the sign-in.
    if (Token::WellFormed(browserSecret)) {
        try {
            store_.Transact(TxKind::Read, [&](Tx& tx) {
                Rows rows = tx.Run(
                    "SELECT u.name, u.avatar FROM oauth_browsers b JOIN oauth_users u "
                    "ON u.id = b.user_id WHERE b.secret_hash = $1",
                    {Token::Hash(browserSecret)});
                if (rows.empty()) return;
                c.knownName = rows[0].Text(0);
                c.knownAvatar = static_cast<int>(rows[0].Int(1));
            });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "oauth: reading the browser's user failed: %s\n", e.what());
        }
    }
    return c;
}

// With ok true the browser goes to location, which may carry the code, a refusal or a request
// error. With ok false the page is shown with error, and no code is handed out.
Decision OAuthProvider::Decide(const AuthorizeRequest& r, const Consent& consent) {
    Decision d;
    d.check = CheckAuthorize(r);
    const AuthorizeCheck& check = d.check;
    if (check.outcome == AuthorizeCheck::Outcome::PageError) {
        d.error = check.errorDescription;
        return d;
    }
    if (check.outcome == AuthorizeCheck::Outcome::RedirectError) {
        d.ok = true;
        d.location = check.location;
        return d;
    }
    std::string stateParam = r.state.empty() ? "" : "&state=" + codec::UrlEncode(r.state);
    if (!consent.allow) {
        d.ok = true;
        d.location = WithParams(
            r.redirectUri, "error=access_denied&error_description=" +
                               codec::UrlEncode("The user cancelled the sign-in.") + stateParam);
        return d;
    }
    // The name and picture are checked after the refusal branch, so a user can cancel with an
    // empty form.
    d.error = NameError(consent.name);
    if (d.error.empty() && (consent.avatar < 0 || consent.avatar >= kAvatarCount))
        d.error = "Please choose one of the pictures.";
    if (!d.error.empty()) return d;

    // Rebuilds the scope from the checked list, without repeats and separated by single spaces.
    // Token copies this text to the access token.
    std::string scope;
    for (const auto& s : check.scopes) scope += (scope.empty() ? "" : " ") + s;
    std::string code = Token::NewSessionToken();
    try {
        store_.Transact(TxKind::Write, [&](Tx& tx) {
            // Read once, so that the new rows and the expiry share the same moment.
            std::int64_t now = now_();
            std::string userId;
            if (Token::WellFormed(consent.browserSecret)) {
                Rows rows = tx.Run("SELECT user_id FROM oauth_browsers WHERE secret_hash = $1",
                                   {Token::Hash(consent.browserSecret)});
                if (!rows.empty()) userId = rows[0].Text(0);
            }
            // No known browser: a new user is made and the browser gets a fresh secret, of which
            // the table holds the hash. A known browser keeps its user, whose name and picture are
            // overwritten below.
            if (userId.empty()) {
                userId = Token::NewPlayerId();
                tx.Run(
                    "INSERT INTO oauth_users (id, name, avatar, created_at) VALUES ($1, $2, $3, "
                    "$4)",
                    {userId, consent.name, static_cast<std::int64_t>(consent.avatar), now});
                d.newBrowserSecret = Token::NewSessionToken();
                tx.Run(
                    "INSERT INTO oauth_browsers (secret_hash, user_id, created_at) VALUES ($1, "
                    "$2, $3)",
                    {Token::Hash(d.newBrowserSecret), userId, now});
            } else {
                tx.Run("UPDATE oauth_users SET name = $1, avatar = $2 WHERE id = $3",
                       {consent.name, static_cast<std::int64_t>(consent.avatar), userId});
            }
            // The clock counts microseconds, so 60 s becomes 60,000,000: a code stored at
            // 1,000,000,000 expires at 1,060,000,000.
            auto life = std::chrono::duration_cast<std::chrono::microseconds>(kCodeLifetime);
            tx.Run("DELETE FROM oauth_codes WHERE expires_at < $1", {now});
            tx.Run(
                "INSERT INTO oauth_codes (code_hash, client_id, redirect_uri, challenge, user_id, "
                "scope, expires_at, used) VALUES ($1, $2, $3, $4, $5, $6, $7, 0)",
                {Token::Hash(code), r.clientId, r.redirectUri, r.codeChallenge, userId, scope,
                 now + life.count()});
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "oauth: storing a code failed: %s\n", e.what());
        // The secret was set inside the transaction that failed; handing it out would give the
        // browser a cookie with no matching row.
        d.newBrowserSecret.clear();
        d.error = "Nebrix Social could not complete the sign-in. Please try again.";
        return d;
    }
    d.ok = true;
    d.location = WithParams(r.redirectUri, "code=" + code + stateParam);
    return d;
}

}  // namespace nebrix::backend
