/*
 * Signs a player in through an OAuth authorization code exchange and runs graph queries with the
 * token that results. State such as the live attempt, the pending callback and the token is
 * changed on the frame thread, while blocking transport calls run on the worker and send their
 * outcome back through Post. A sign-in goes from Authorize to the frame thread, on to the worker
 * for the token exchange, and back to finish, which stores the token and calls the caller. Attempt
 * numbers and the shared alive flag decide whether an answer arriving late still counts.
 */
#include "platform/services/SocialLogin.h"

#include "platform/Engine.h"
#include "platform/Pictures.h"

#include "codec/Base64Url.h"
#include "codec/RandomBytes.h"
#include "codec/SameText.h"
#include "codec/Sha256.h"

namespace nebrix::platform {

namespace {

// A function-local static is set up on first use, so it does not depend on the initialisation
// order of other globals.
SocialLogin*& Slot() {
    static SocialLogin* installed = nullptr;
    return installed;
}

std::string Get(const SocialTransport::Query& q, const char* key) {
    auto it = q.find(key);
    return it == q.end() ? std::string() : it->second;
}

// Carries the worker's outcome to the frame thread. It is passed by shared_ptr because
// std::function needs copyable captures and the unique_ptr inside makes this type move-only.
struct Exchange {
    std::unique_ptr<SocialAccessToken> token;
    SocialLoginResult result;
};

}  // namespace

SocialLogin::SocialLogin(std::unique_ptr<SocialTransport> transport, std::string clientId)
    : transport_(std::move(transport)),
      clientId_(std::move(clientId)),
      alive_(std::make_shared<Alive>()),
      worker_(std::make_unique<WorkQueue>(1)) {
    // The engine is looked up once, here, so an engine must be current at construction, and it
    // must outlive any use of post_.
    Engine* engine = &Engine::Current();
    post_ = [engine](std::function<void()> work) { engine->Post(std::move(work)); };
}

SocialLogin::~SocialLogin() {
    if (Slot() == this) Slot() = nullptr;
    // Cleared before the cancel, so an answer that the cancel brings about finds the flag down and
    // touches nothing here.
    alive_->alive = false;
    transport_->CancelAuthorize();
    worker_.reset();  // its jobs use the transport
    transport_.reset();
}

SocialLogin* SocialLogin::Current() {
    return Slot();
}

void SocialLogin::Install(SocialLogin* service) {
    Slot() = service;
}

void SocialLogin::Post(std::function<void()> work) {
    post_([alive = alive_, work = std::move(work)] {
        // Tested when the work runs, not when it is queued, so work still waiting when the service
        // is destroyed does nothing.
        if (alive->alive) work();
    });
}

std::string SocialLogin::RandomText(size_t bytes) {
    const std::vector<unsigned char> raw = codec::RandomBytes(bytes);
    return codec::Base64Url(raw.data(), raw.size());
}

void SocialLogin::Init(std::function<void()> onInitComplete) {
    Post([this, done = std::move(onInitComplete)] {
        // The callback runs even if the provider is not available; the caller learns which from
        // IsInitialized.
        initialized_ = transport_->Available();
        if (done) done();
    });
}

void SocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           LoginCallback done) {
    if (attempt_ != 0) {
        // The player started over: the page they left behind no longer counts.
        LoginCallback earlier = std::move(pending_);
        attempt_ = 0;
        transport_->CancelAuthorize();
        Post([earlier] {
            if (earlier) earlier({true, "a new sign-in replaced this one"});
        });
    }
    const int attempt = ++attempts_;
    std::string error;
    // Any waiting sign-in has been ended by now, even if this one fails here. On failure attempt_
    // stays 0, so waiting() is false, and the result carries the error with cancelled false.
    std::string redirect = transport_->PrepareRedirect(error);
    if (redirect.empty()) {
        Post([done, error] {
            if (done) done({false, error});
        });
        return;
    }
    attempt_ = attempt;
    pending_ = std::move(done);
    std::string scope;
    for (const std::string& p : permissions) scope += (scope.empty() ? "" : ",") + p;
    // 24 random bytes give 32 base64url characters and 48 give 64, within the 43 to 128 that PKCE
    // allows for a verifier.
    const std::string state = RandomText(24);
    const std::string verifier = RandomText(48);
    SocialTransport::Query params = {{"response_type", "code"},
                                     {"client_id", clientId_},
                                     {"redirect_uri", redirect},
                                     {"scope", scope},
                                     {"state", state},
                                     {"code_challenge", codec::S256(verifier)},
                                     {"code_challenge_method", "S256"}};
    // Attempt numbers start at 1 and 0 means none is live. If attempt 1 is replaced by 2, its late
    // answer finds 2 and is dropped; after LogOut it finds 0, so a token that was still being
    // fetched is thrown away.
    auto finish = [this, attempt](std::shared_ptr<Exchange> x) {
        if (attempt_ != attempt) return;  // replaced or signed out meanwhile
        attempt_ = 0;
        if (x->token) token_ = std::move(x->token);
        // Moved out before the call, so the callback can start another sign-in, which sets
        // pending_ again.
        LoginCallback cb = std::move(pending_);
        if (cb) cb(x->result);
    };
    // The callback may run on any thread, so it uses its own copy of post_ and does not reach
    // through this.
    transport_->Authorize(params, [this, alive = alive_, post = post_, finish, state, verifier,
                                   redirect](SocialTransport::Query answer, std::string why) {
        // Back to the frame thread first: only there may we know whether we still exist.
        post([this, alive, finish, state, verifier, redirect, answer = std::move(answer),
              why = std::move(why)] {
            if (!alive->alive) return;
            worker_->Push([this, alive, finish, state, verifier, redirect, answer, why] {
                auto x = std::make_shared<Exchange>();
                std::string got = Get(answer, "state");
                if (!why.empty()) {
                    x->result = {true, why};
                } else if (!codec::SameText(got, state)) {
                    x->result = {true, "the answer's state is not this sign-in's"};
                } else if (!Get(answer, "error").empty()) {
                    x->result = {true, Get(answer, "error")};
                } else {
                    SocialReply r = transport_->Token({{"grant_type", "authorization_code"},
                                                       {"code", Get(answer, "code")},
                                                       {"redirect_uri", redirect},
                                                       {"client_id", clientId_},
                                                       {"code_verifier", verifier}});
                    auto body = nlohmann::json::parse(r.body, nullptr, false);
                    if (r.status == 200 && body.is_object() &&
                        body.value("access_token", nlohmann::json()).is_string()) {
                        // The result keeps its defaults on this path: cancelled false with an
                        // empty error means success.
                        x->token = std::make_unique<SocialAccessToken>();
                        x->token->tokenString = body["access_token"];
                        x->token->userId = body.value("user_id", "");
                        std::string granted = body.value("scope", "");
                        // Splits on spaces and commas and skips empty pieces. For "a, b" it takes
                        // "a", finds nothing between the comma and the space, then takes "b" and
                        // stops with at past the end.
                        for (size_t at = 0; at < granted.size();) {
                            size_t end = granted.find_first_of(" ,", at);
                            if (end == std::string::npos) end = granted.size();
                            if (end > at)
                                x->token->permissions.push_back(granted.substr(at, end - at));
                            at = end + 1;
                        }
                    } else {
                        // The provider's error code only: its description may echo the request.
                        x->result = {
                            false,
                            r.status == 0
                                ? r.error
                                : "token exchange refused (" + std::to_string(r.status) + " " +
                                      (body.is_object() ? body.value("error", "") : "") + ")"};
                    }
                }
                Post([finish, x] { finish(x); });
            });
        });
    });
}

void SocialLogin::LogOut() {
    // Graph queries already under way are not stopped; they carry their own copy of the token and
    // still answer.
    token_.reset();
    if (attempt_ != 0) {
        attempt_ = 0;
        transport_->CancelAuthorize();
        LoginCallback earlier = std::move(pending_);
        Post([earlier] {
            if (earlier) earlier({true, "signed out"});
        });
    }
}

void SocialLogin::API(const std::string& query, HttpMethod, GraphCallback done) {
    std::string path = query;
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    // Copied on the frame thread, since token_ may be reset or replaced while the worker runs.
    // Signed out, the query goes with an empty bearer.
    std::string bearer = token_ ? token_->tokenString : std::string();
    ++queries_;
    worker_->Push([this, path, bearer, done] {
        auto result = std::make_shared<SocialGraphResult>();
        // Leading slashes were stripped above, so "/me" and "me" both become "/graph/me".
        SocialReply r = transport_->Graph("/graph/" + path, bearer);
        if (r.status != 200) {
            result->error =
                r.status == 0 ? r.error : "the graph answered " + std::to_string(r.status);
        } else if (r.contentType.rfind("image/", 0) == 0) {
            Picture picture;
            if (Pictures::Decode(r.body, picture)) {
                result->ok = true;
                result->textureWidth = picture.width;
                result->textureHeight = picture.height;
                result->texture = Pictures::Add(std::move(picture));
            } else {
                result->error = "the picture could not be read";
            }
        } else {
            auto body = nlohmann::json::parse(r.body, nullptr, false);
            // An array or a bare value parses but still counts as a failure, as does text that is
            // not JSON.
            result->ok = body.is_object();
            if (result->ok)
                result->resultDictionary = std::move(body);
            else
                result->error = "the graph's answer is not a JSON object";
        }
        Post([this, done, result] {
            // Lowered before the callback, so busy() no longer counts this query inside it.
            --queries_;
            if (done) done(*result);
        });
    });
}

}  // namespace nebrix::platform
