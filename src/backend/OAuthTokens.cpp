// The token exchange and the graph of the provider.

#include <cstdio>

#include "backend/OAuthProvider.h"
#include "backend/Token.h"
#include "codec/SameText.h"
#include "codec/Sha256.h"

namespace nebrix::backend {

using nlohmann::json;

namespace {

// RFC 7636: 43 to 128 characters of the unreserved set.
bool GoodVerifier(const std::string& v) {
    if (v.size() < 43 || v.size() > 128) return false;
    for (unsigned char c : v)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')) return false;
    return true;
}

// dump throws on text that is not UTF-8. Names reach the store through NameError, which refuses
// such text.
ProviderAnswer JsonAnswer(int status, const json& body) {
    return {status, "application/json", body.dump()};
}

// Answers 400 whatever the code; the unknown client, which needs 401, is answered without this
// helper.
ProviderAnswer TokenError(const std::string& code, const std::string& description) {
    return JsonAnswer(400, {{"error", code}, {"error_description", description}});
}

// Type and code are the same for each graph error, so callers tell the cases apart by the HTTP
// status and the message.
ProviderAnswer GraphError(int status, const std::string& message) {
    return JsonAnswer(
        status, {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", 190}}}});
}

// A later valid key wins: width=100 with height=200 gives 200, while width=100 with height=9 gives
// 100, because 9 is below the minimum of 16. With no usable value the side is 128.
int PictureSide(const std::map<std::string, std::string>& query) {
    int side = 128;
    for (const char* key : {"width", "height"}) {
        auto it = query.find(key);
        if (it == query.end()) continue;
        int v = 0;
        if (std::sscanf(it->second.c_str(), "%d", &v) == 1 && v >= 16 && v <= 512) side = v;
    }
    return side;
}

}  // namespace

// Trades a code for an access token. Inside this class "Token" is also this method, yet
// Token::Hash and the like still reach backend/Token.h, because name lookup before "::" ignores
// functions.
ProviderAnswer OAuthProvider::Token(const TokenRequest& r) {
    if (r.grantType != "authorization_code")
        return TokenError("unsupported_grant_type", "only authorization_code is served");
    if (clients_.find(r.clientId) == clients_.end())
        return JsonAnswer(401, {{"error", "invalid_client"},
                                {"error_description", "this client is not registered"}});
    if (!Token::WellFormed(r.code)) return TokenError("invalid_grant", "the code is not known");
    // Checked before the store is touched, so a malformed verifier does not use up the code. A
    // well-formed but wrong one does.
    if (!GoodVerifier(r.codeVerifier))
        return TokenError("invalid_request",
                          "code_verifier must be 43 to 128 unreserved characters");
    ProviderAnswer answer;
    try {
        // Refusals inside set answer and return normally, so the transaction commits. Throwing
        // instead would roll back the used mark or the deletion of the tokens.
        store_.Transact(TxKind::Write, [&](Tx& tx) {
            std::string codeHash = Token::Hash(r.code);
            Rows rows = tx.Run(
                "SELECT client_id, redirect_uri, challenge, user_id, scope, expires_at, used "
                "FROM oauth_codes WHERE code_hash = $1",
                {codeHash});
            if (rows.empty()) {
                answer = TokenError("invalid_grant", "the code is not known");
                return;
            }
            const Row& code = rows[0];
            if (code.Int(6) != 0) {
                // A code seen twice was stolen or replayed: nothing it gave stays good.
                tx.Run("DELETE FROM oauth_tokens WHERE code_hash = $1", {codeHash});
                answer = TokenError("invalid_grant", "the code was already used");
                return;
            }
            // Used from here on, whatever the outcome: a failed try burns the code too.
            tx.Run("UPDATE oauth_codes SET used = 1 WHERE code_hash = $1", {codeHash});
            // A code is still good in the very microsecond it expires. Decide clears out expired
            // rows, after which the same code is answered as not known.
            if (code.Int(5) < now_()) {
                answer = TokenError("invalid_grant", "the code has expired");
                return;
            }
            // The address must equal the one in the authorize request byte for byte, port and
            // query included.
            if (code.Text(0) != r.clientId || code.Text(1) != r.redirectUri) {
                answer =
                    TokenError("invalid_grant", "the code was given to another client or address");
                return;
            }
            // Proves that the caller started this sign-in: the challenge was stored by Decide, and
            // the verifier behind it first appears in this request.
            if (!codec::SameText(codec::S256(r.codeVerifier), code.Text(2))) {
                answer = TokenError("invalid_grant", "the code_verifier does not match");
                return;
            }
            std::string token = Token::NewSessionToken();
            auto life = std::chrono::duration_cast<std::chrono::microseconds>(kTokenLifetime);
            std::int64_t now = now_();
            tx.Run("DELETE FROM oauth_tokens WHERE expires_at < $1", {now});
            // The code's hash is kept with the token so that a second use of the code can find and
            // delete it. The plain token leaves in the answer alone; the row holds its hash.
            tx.Run(
                "INSERT INTO oauth_tokens (token_hash, user_id, client_id, scope, code_hash, "
                "expires_at) VALUES ($1, $2, $3, $4, $5, $6)",
                {Token::Hash(token), code.Text(3), r.clientId, code.Text(4), codeHash,
                 now + life.count()});
            // expires_in is in seconds, 24 * 3600 = 86400, while the stored expires_at is in
            // microseconds.
            answer = JsonAnswer(200, {{"access_token", token},
                                      {"token_type", "Bearer"},
                                      {"expires_in", kTokenLifetime.count() * 3600},
                                      {"scope", code.Text(4)},
                                      {"user_id", code.Text(3)}});
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "oauth: the token exchange failed: %s\n", e.what());
        // Builds a new answer instead of returning the one above: if the commit fails, that one
        // already holds a token whose row was not saved.
        return JsonAnswer(
            500, {{"error", "server_error"}, {"error_description", "the token could not be made"}});
    }
    // A refusal still marks the code used: keep that write.
    return answer;
}

// Runs inside the caller's transaction. Malformed, unknown and expired tokens all give nullopt, so
// the caller cannot tell them apart.
std::optional<OAuthProvider::TokenOwner> OAuthProvider::Owner(Tx& tx,
                                                              const std::string& accessToken) {
    if (!Token::WellFormed(accessToken)) return std::nullopt;
    Rows rows = tx.Run(
        "SELECT u.id, u.name, t.scope, t.expires_at FROM oauth_tokens t JOIN oauth_users u "
        "ON u.id = t.user_id WHERE t.token_hash = $1",
        {Token::Hash(accessToken)});
    if (rows.empty() || rows[0].Int(3) < now_()) return std::nullopt;
    return TokenOwner{rows[0].Text(0), rows[0].Text(1), rows[0].Text(2)};
}

ProviderAnswer OAuthProvider::Graph(const std::string& bearer, const std::string& path,
                                    const std::map<std::string, std::string>& query) {
    std::string subject = path;
    while (!subject.empty() && subject.front() == '/') subject.erase(0, 1);
    bool picture = false;
    const std::string tail = "/picture";
    // "/me/picture" has lost its leading slash by now and becomes subject "me" with picture set.
    // The size test also keeps the subtraction from wrapping on short paths.
    if (subject.size() > tail.size() &&
        subject.compare(subject.size() - tail.size(), tail.size(), tail) == 0) {
        picture = true;
        subject.resize(subject.size() - tail.size());
    }
    try {
        std::optional<TokenOwner> owner;
        // Stays -1 when no row is found, which becomes the 404 below.
        int avatar = -1;
        std::string userId;
        store_.Transact(TxKind::Read, [&](Tx& tx) {
            if (subject == "me") {
                owner = Owner(tx, bearer);
                if (!owner) return;
                userId = owner->userId;
            } else {
                userId = subject;
            }
            Rows rows = tx.Run("SELECT avatar FROM oauth_users WHERE id = $1", {userId});
            if (!rows.empty()) avatar = static_cast<int>(rows[0].Int(0));
        });
        // Comes before the 404 test: without an owner the lookup was skipped, so avatar is still
        // -1 and a bad token would read as a missing user.
        if (subject == "me" && !owner)
            return GraphError(401, "the access token is missing, unknown or expired");
        if (avatar < 0) return GraphError(404, "there is no such user");
        if (picture) return {200, "image/png", AvatarPng(avatar, PictureSide(query))};
        // Reached for an existing user addressed by id. Even the caller's own id is refused here;
        // own fields are served under "me".
        if (subject != "me") return GraphError(403, "another user's fields need their consent");
        json me = {{"id", owner->userId}};
        // The id is returned whatever is asked for; fields=id leaves out the name. The match is a
        // plain search for "name" within the text.
        std::string fields = query.count("fields") ? query.at("fields") : "id,name";
        if (fields.find("name") != std::string::npos) me["name"] = owner->name;
        return JsonAnswer(200, me);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "oauth: a graph query failed: %s\n", e.what());
        return GraphError(500, "the graph could not be read");
    }
}

}  // namespace nebrix::backend
