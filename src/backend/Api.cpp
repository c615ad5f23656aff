/*
 * Runs the backend's operations by name against the store and turns every outcome into a status
 * and a JSON body. Handle looks the name up in a table whose entry says whether a session is
 * needed and which kind of transaction to use. For operations that require a session, Authenticate
 * and the operation share one transaction, so the player cannot change between the check and the
 * work. Login issues the tokens that Authenticate later accepts, and both measure a session's age
 * with NowMicros and the same lifetime.
 */
#include "backend/Api.h"

#include <cstdio>
#include <map>

#include "backend/ApiError.h"
#include "backend/Limits.h"
#include "backend/Player.h"
#include "backend/RequestBody.h"
#include "backend/StatisticRule.h"
#include "backend/Token.h"

namespace nebrix::backend {

using nlohmann::json;

namespace {

// Who may call an operation: anyone, anyone with the caller's player when a token comes along,
// or only a signed-in player.
enum class Auth { None, Optional, Required };

// The game sends its statistics one at a time: one upsert, no per-player count to check after.
bool OneKnownStatistic(const json& body) {
    // Looks only at the shape and reports no errors: a malformed body yields false, and the
    // operation then meets it in an ordinary Write transaction. A list of one entry with a known
    // name yields true, a list of two does not.
    auto it = body.find("statistics");
    if (it == body.end() || !it->is_array() || it->size() != 1) return false;
    const json& entry = (*it)[0];
    if (!entry.is_object()) return false;
    auto name = entry.find("statisticName");
    return name != entry.end() && name->is_string() &&
           StatisticRule::For(name->get<std::string>()).known;
}

json ErrorBody(const std::string& code, const std::string& message) {
    return {{"error", code}, {"errorMessage", message}};
}

}  // namespace

Api::Api(std::unique_ptr<Store> store, ApiOptions options)
    : store_(std::move(store)), options_(std::move(options)) {
    // Filled in before anything can ask for the time: NowMicros calls this clock without testing
    // it, and the providers below reach it through their lambdas.
    if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
    // The lambdas hold this, so the providers must not outlive the Api; it owns them and cannot be
    // copied.
    oauth_ = std::make_unique<OAuthProvider>(*store_, [this] { return NowMicros(); });
    oauth_->RegisterClient(options_.socialClientId, options_.socialAppName);
    services_ = std::make_unique<ServiceApi>(
        *store_, [this] { return NowMicros(); }, options_.services);
}

Api::~Api() = default;

std::int64_t Api::NowMicros() const {
    using namespace std::chrono;
    // Microseconds since the epoch, the unit in which the created_at columns are written and
    // compared.
    return duration_cast<microseconds>(options_.clock().time_since_epoch()).count();
}

Response Api::Handle(const Request& request) {
    using InTx = json (Api::*)(Tx&, const Player&, const json&);
    using ServiceInTx = json (ServiceApi::*)(Tx&, const Player&, const json&);
    // An entry sets exactly one of own, service and alone. Required entries use one of the first
    // two, the others use alone; Handle relies on this when it picks the call.
    struct OpEntry {
        Auth auth;
        // Required: the operation runs in a transaction of this kind, the one that checked the
        // token.
        TxKind kind = TxKind::Read;
        InTx own = nullptr;
        ServiceInTx service = nullptr;
        // None and Optional: the operation runs on its own, with the caller's player (an empty
        // id when nobody is signed in).
        Response (*alone)(Api&, const Player&, const Request&, const json&) = nullptr;
    };
    constexpr Auth kRequired = Auth::Required;
    // Built once and shared by all Api objects and threads, so it stays const and its lambdas take
    // the Api as an argument instead of capturing this.
    static const std::map<std::string, OpEntry, std::less<>> kOps = {
        {"LoginWithCustomID",
         {.auth = Auth::None,
          .alone =
              [](Api& a, const Player&, const Request&, const json& b) {
                  return Response{200, a.Login(b)};
              }}},
        {"GetRemoteConfig",
         {.auth = Auth::None,
          .alone = [](Api& a, const Player&, const Request& r,
                      const json& b) { return a.services_->FetchConfig(b, r.peer); }}},
        {"GetCountry",
         {.auth = Auth::None,
          .alone =
              [](Api& a, const Player&, const Request& r, const json&) {
                  auto [status, answer] = a.services_->Country(r.peer);
                  return Response{status, answer};
              }}},
        // The platform's screens show a player who is not signed in its own notice.
        {"GetPlatformPage",
         {.auth = Auth::Optional,
          .alone =
              [](Api& a, const Player& p, const Request&, const json& b) {
                  return Response{200, a.services_->PlatformPage(p, b)};
              }}},
        {"UpdateUserData", {kRequired, TxKind::Write, &Api::UpdateUserData}},
        {"GetUserData", {kRequired, TxKind::Read, &Api::GetUserData}},
        {"GetTitleData", {kRequired, TxKind::Read, &Api::GetTitleData}},
        {"UpdateUserTitleDisplayName", {kRequired, TxKind::SingleWrite, &Api::UpdateDisplayName}},
        {"UpdateAvatarUrl", {kRequired, TxKind::SingleWrite, &Api::UpdateAvatarUrl}},
        {"UpdatePlayerStatistics", {kRequired, TxKind::Write, &Api::UpdateStatistics}},
        {"GetLeaderboard", {kRequired, TxKind::Read, &Api::GetLeaderboard}},
        {"GetLeaderboardAroundPlayer", {kRequired, TxKind::Read, &Api::GetLeaderboardAround}},
        {"SignInWithCredential", {kRequired, TxKind::Write, &Api::SignInWithCredential}},
        {"WriteEvents", {kRequired, TxKind::Write, nullptr, &ServiceApi::WriteEvents}},
        {"ReportAchievementProgress",
         {kRequired, TxKind::Write, nullptr, &ServiceApi::ReportAchievement}},
        {"ReportScore", {kRequired, TxKind::Write, nullptr, &ServiceApi::ReportScore}},
    };
    try {
        const json empty = json::object();
        // A request without a body counts as {}, so operations whose fields are all optional can
        // be called with nothing.
        const json& body = request.body.is_null() ? empty : request.body;
        if (!body.is_object()) throw ApiError::Invalid("the body must be a JSON object");
        auto it = kOps.find(request.op);
        if (it == kOps.end())
            throw ApiError(404, "NotFound", "there is no operation " + request.op.substr(0, 64));
        const OpEntry& op = it->second;
        Player player;
        // Without a token the player stays empty and the call goes on. A token that is present but
        // refused ends the call with 401 instead of treating the caller as signed out.
        if (op.auth == Auth::Optional && !request.token.empty())
            store_->Transact(TxKind::Read,
                             [&](Tx& tx) { player = Authenticate(tx, request.token); });
        if (op.alone) return op.alone(*this, player, request, body);
        if (request.token.empty())
            throw ApiError(401, "NotSignedIn", "this call needs the session token of a sign-in");
        // The table holds the kind for the general case; an update of one known statistic can take
        // the narrower SingleWrite.
        TxKind kind = op.kind;
        if (request.op == "UpdatePlayerStatistics" && OneKnownStatistic(body))
            kind = TxKind::SingleWrite;
        json result;
        store_->Transact(kind, [&](Tx& tx) {
            player = Authenticate(tx, request.token);
            // A unique_ptr has no ->* operator, hence the get() for a ServiceApi member.
            result = op.own ? (this->*op.own)(tx, player, body)
                            : (services_.get()->*op.service)(tx, player, body);
        });
        return {200, std::move(result)};
    } catch (const ApiError& e) {
        // An ApiError brings its own status, code and text for the caller; other exceptions fall
        // through to the general 500 below.
        return {e.status, ErrorBody(e.code, e.what())};
    } catch (const std::exception& e) {
        // The details stay in the server's log: they may name tables and files.
        std::fprintf(stderr, "backend: %s failed: %s\n", request.op.substr(0, 64).c_str(),
                     e.what());
        return {500, ErrorBody("Internal", "the backend could not complete the call")};
    }
}

json Api::Login(const json& raw) {
    RequestBody body(raw);
    // The dereference relies on Text throwing when customId is missing, not returning an empty
    // optional.
    std::string customId = *body.Text("customId", limits::kCustomIdBytes);
    bool create = body.Bool("createAccount", false);
    bool wantProfile = body.Bool("getPlayerProfile", false);

    json result;
    // Finding or creating the account, dropping its old sessions and adding the new one form a
    // single transaction, so an account is not created without its session.
    store_->Transact(TxKind::Write, [&](Tx& tx) {
        const char* find = "SELECT id, display_name, avatar_url FROM players WHERE custom_id = $1";
        Rows rows = tx.Run(find, {customId});
        bool created = false;
        std::int64_t now = NowMicros();
        if (rows.empty()) {
            if (!create) throw ApiError(404, "NotFound", "no account has this custom id");
            // If another login has inserted the same custom id since the lookup, the insert does
            // nothing instead of failing.
            tx.Run(
                "INSERT INTO players (id, custom_id, created_at) VALUES ($1, $2, $3) "
                "ON CONFLICT (custom_id) DO NOTHING",
                {Token::NewPlayerId(), customId, now});
            // One changed row means this call made the account. With 0 changes another login did,
            // and newlyCreated stays false.
            created = tx.Changes() == 1;
            // Read again, because after a conflict the stored id is the other login's and not the
            // one generated here.
            rows = tx.Run(find, {customId});
            if (rows.empty()) throw StoreError("the new account is missing");
        }
        std::string playerId = rows[0].Text(0);
        auto lifetime =
            std::chrono::duration_cast<std::chrono::microseconds>(options_.sessionLifetime);
        // Only this player's expired sessions go; live ones stay, so signing in on a second device
        // does not end the first. At the default 30 days the cut-off is now minus
        // 2,592,000,000,000 microseconds.
        tx.Run("DELETE FROM sessions WHERE player_id = $1 AND created_at < $2",
               {playerId, now - lifetime.count()});
        std::string token = Token::NewSessionToken();
        // The table gets only the hash; the token itself leaves in the result and cannot be read
        // back from the store.
        tx.Run("INSERT INTO sessions (token_hash, player_id, created_at) VALUES ($1, $2, $3)",
               {Token::Hash(token), playerId, now});

        result = {{"playerId", playerId}, {"sessionToken", token}, {"newlyCreated", created}};
        if (wantProfile) {
            json profile = {{"playerId", playerId}};
            // A NULL column becomes a JSON null, so a name that was never set differs from a text.
            profile["displayName"] = rows[0].IsNull(1) ? json() : json(rows[0].Text(1));
            profile["avatarUrl"] = rows[0].IsNull(2) ? json() : json(rows[0].Text(2));
            result["profile"] = profile;
        } else {
            result["profile"] = nullptr;
        }
    });
    return result;
}

// Takes the caller's transaction so that the check and the work that follows see the same state.
// Malformed, unknown and expired tokens all get the same refusal, and a malformed one is turned
// away before any query.
Player Api::Authenticate(Tx& tx, const std::string& token) {
    const ApiError refused(401, "InvalidSessionToken",
                           "the session token is unknown or has expired: sign in again");
    if (!Token::WellFormed(token)) throw refused;
    // The join makes a token die with its account.
    Rows rows = tx.Run(
        "SELECT s.player_id, s.created_at FROM sessions s JOIN players p ON p.id = s.player_id "
        "WHERE s.token_hash = $1",
        {Token::Hash(token)});
    if (rows.empty()) throw refused;
    auto lifetime = std::chrono::duration_cast<std::chrono::microseconds>(options_.sessionLifetime);
    // The age counts from sign-in and use does not extend it. A session exactly as old as the
    // lifetime still passes, which agrees with the strict comparison in Login's clean-up.
    if (rows[0].Int(1) + lifetime.count() < NowMicros()) throw refused;
    return Player{rows[0].Text(0)};
}

// Sets the value whether or not the key exists: an existing row is overwritten in place.
void Api::SetTitleData(const std::string& key, const std::string& value) {
    store_->Transact(TxKind::Write, [&](Tx& tx) {
        tx.Run(
            "INSERT INTO title_data (key, value) VALUES ($1, $2) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
            {key, value});
    });
}

void Api::DeletePlayer(const std::string& playerId) {
    store_->Transact(TxKind::Write, [&](Tx& tx) {
        // Each statement takes the player id as its only parameter, which lets one loop run them
        // all. The players row goes last, after the rows that refer to it. A new table with rows
        // per player needs its own line here.
        for (const char* sql : {"DELETE FROM sessions WHERE player_id = $1",
                                "DELETE FROM user_data WHERE player_id = $1",
                                "DELETE FROM statistics WHERE player_id = $1",
                                "DELETE FROM social_links WHERE player_id = $1",
                                "DELETE FROM platform_achievements WHERE player_id = $1",
                                "DELETE FROM platform_scores WHERE player_id = $1",
                                "DELETE FROM analytics_events WHERE player_id = $1",
                                "DELETE FROM players WHERE id = $1"})
            tx.Run(sql, {playerId});
    });
}

}  // namespace nebrix::backend
