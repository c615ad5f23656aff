/*
 * Turns each game operation into a name and a JSON body and passes it to Call. Call adds the
 * session token, lets the derived class carry the request through Send, and posts the answer to
 * the frame thread. There it also picks out successful sign-ins, the one place where the token and
 * player id are stored. Answers hold the session and the post function themselves, so they do not
 * need the backend object.
 */
#include "platform/services/GameBackend.h"

#include "platform/Engine.h"

#include <mutex>

namespace nebrix::platform {

namespace {
GameBackend*& Slot() {
    static GameBackend* installed = nullptr;
    return installed;
}
}  // namespace

// Shared with answers in flight, so an answer that lands after the backend is gone still has
// somewhere to write (and the frame thread alone reads and writes it).
struct GameBackend::Session {
    std::string token;
    std::string playerId;
};

// "Throttled" with status 429 and message "slow down" reads "Throttled (429): slow down"; with no
// fields set the report is just "Error".
std::string BackendError::GenerateErrorReport() const {
    std::string report = error.empty() ? "Error" : error;
    if (httpStatus != 0) report += " (" + std::to_string(httpStatus) + ")";
    if (!errorMessage.empty()) report += ": " + errorMessage;
    return report;
}

BackendAnswer BackendAnswer::Success(nlohmann::json result) {
    BackendAnswer a;
    a.ok = true;
    a.result = std::move(result);
    return a;
}

BackendAnswer BackendAnswer::FromErrorBody(const nlohmann::json& body, int httpStatus,
                                           std::string fallbackCode) {
    // The library's value() throws on anything but an object, so an array or plain text body
    // yields null fields instead. Null then fails the type checks below, which leads to the
    // fallback code, an empty message and no wait.
    auto field = [&](const char* key) {
        return body.is_object() ? body.value(key, nlohmann::json()) : nlohmann::json();
    };
    const nlohmann::json code = field("error"), message = field("errorMessage"),
                         retry = field("retryAfterSeconds");
    BackendAnswer a =
        Failure(code.is_string() ? code.get<std::string>() : std::move(fallbackCode),
                message.is_string() ? message.get<std::string>() : std::string(), httpStatus);
    if (retry.is_number()) a.error.retryAfterSeconds = retry.get<double>();
    return a;
}

BackendAnswer BackendAnswer::Failure(std::string code, std::string message, int httpStatus) {
    BackendAnswer a;
    // The fourth field, retryAfterSeconds, is not listed and so stays 0; FromErrorBody fills it in
    // afterwards.
    a.error = {std::move(code), std::move(message), httpStatus};
    return a;
}

GameBackend::GameBackend() : session_(std::make_shared<Session>()) {
    // The engine is looked up once, here on the constructing thread, because answers may come from
    // other threads. The plain pointer is used for every answer, so the engine must outlive them.
    Engine* engine = &Engine::Current();
    post_ = [engine](std::function<void()> work) { engine->Post(std::move(work)); };
}

GameBackend::~GameBackend() {
    // A backend that has already been replaced leaves its successor installed.
    if (Slot() == this) Slot() = nullptr;
}

GameBackend* GameBackend::Current() {
    return Slot();
}

void GameBackend::Install(GameBackend* backend) {
    Slot() = backend;
}

bool GameBackend::IsClientLoggedIn() const {
    return !session_->token.empty();
}

std::string GameBackend::PlayerId() const {
    return session_->playerId;
}

std::function<void(std::function<void()>)> GameBackend::PostToFrame() const {
    return post_;
}

void GameBackend::Call(const std::string& op, nlohmann::json body, BackendCallback done) {
    // Recognized by operation name, so a sign-in made directly through Call is stored just like
    // one from LoginWithCustomID.
    const bool login = op == "LoginWithCustomID";
    // The token is the one held now: a call made before the sign-in's answer is delivered goes out
    // with the earlier token, or an empty one. It is passed as a reference to the session's own
    // string, so a Send that goes on working after it returns needs a copy.
    Send(op, session_->token, std::move(body),
         [session = session_, post = post_, login, done = std::move(done)](BackendAnswer answer) {
             // This outer part may run on any thread, so it only forwards; the session is touched
             // inside the posted work. The inner lambda is mutable because it may replace the
             // answer.
             post([session, login, done, answer = std::move(answer)]() mutable {
                 if (login && answer.ok) {
                     const nlohmann::json& r = answer.result;
                     // Both fields are checked before either is stored, so token and player id
                     // change together. A refused or malformed sign-in leaves the previous pair as
                     // it was.
                     if (r.is_object() && r.value("sessionToken", nlohmann::json()).is_string() &&
                         r.value("playerId", nlohmann::json()).is_string()) {
                         session->token = r["sessionToken"].get<std::string>();
                         session->playerId = r["playerId"].get<std::string>();
                     } else {
                         // Turns the success into a failure, so the caller is not told of a
                         // sign-in that left no session to use.
                         answer = BackendAnswer::Failure("InvalidResponse",
                                                         "the sign-in answer has no session token");
                     }
                 }
                 // Runs after the session is updated, so a callback can make its next call with
                 // the new token straight away.
                 if (done) done(answer);
             });
         });
}

void GameBackend::LoginWithCustomID(const std::string& customId, bool createAccount,
                                    bool getPlayerProfile, BackendCallback done) {
    Call("LoginWithCustomID",
         {{"customId", customId},
          {"createAccount", createAccount},
          {"getPlayerProfile", getPlayerProfile}},
         std::move(done));
}

void GameBackend::UpdateUserData(const std::vector<std::pair<std::string, std::string>>& data,
                                 UserDataPermission permission, BackendCallback done) {
    // Made an object explicitly, since a default JSON value is null and empty data would be sent
    // as null. A repeated key keeps its last value: a=1 then a=2 sends a=2.
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [key, value] : data) map[key] = value;
    Call("UpdateUserData",
         {{"data", std::move(map)},
          {"permission", permission == UserDataPermission::Public ? "Public" : "Private"}},
         std::move(done));
}

void GameBackend::GetUserData(const std::string& playerId, BackendCallback done) {
    nlohmann::json body = nlohmann::json::object();
    // The field is left out, not sent empty, when the caller wants their own data.
    if (!playerId.empty()) body["playerId"] = playerId;
    Call("GetUserData", std::move(body), std::move(done));
}

void GameBackend::GetTitleData(BackendCallback done) {
    Call("GetTitleData", nlohmann::json::object(), std::move(done));
}

void GameBackend::UpdateUserTitleDisplayName(const std::string& displayName, BackendCallback done) {
    Call("UpdateUserTitleDisplayName", {{"displayName", displayName}}, std::move(done));
}

void GameBackend::UpdateAvatarUrl(const std::string& imageUrl, BackendCallback done) {
    Call("UpdateAvatarUrl", {{"imageUrl", imageUrl}}, std::move(done));
}

void GameBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                         BackendCallback done) {
    // An explicit array, so no statistics are sent as [] and not null. Unlike the map in
    // UpdateUserData, it keeps order and repeated names.
    nlohmann::json list = nlohmann::json::array();
    for (const StatisticUpdate& s : statistics)
        list.push_back({{"statisticName", s.statisticName}, {"value", s.value}});
    Call("UpdatePlayerStatistics", {{"statistics", std::move(list)}}, std::move(done));
}

namespace {
// Shared by both leaderboard calls, so they request the same profile fields; a field added here
// affects both.
nlohmann::json ProfileConstraints() {
    return {{"showDisplayName", true}, {"showAvatarUrl", true}, {"showStatistics", true}};
}
}  // namespace

void GameBackend::GetLeaderboard(const std::string& statisticName, int startPosition,
                                 int maxResultsCount, BackendCallback done) {
    Call("GetLeaderboard",
         {{"statisticName", statisticName},
          {"startPosition", startPosition},
          {"maxResultsCount", maxResultsCount},
          {"profileConstraints", ProfileConstraints()}},
         std::move(done));
}

void GameBackend::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                             BackendCallback done) {
    Call("GetLeaderboardAroundPlayer",
         {{"statisticName", statisticName},
          {"maxResultsCount", maxResultsCount},
          {"profileConstraints", ProfileConstraints()}},
         std::move(done));
}

}  // namespace nebrix::platform
