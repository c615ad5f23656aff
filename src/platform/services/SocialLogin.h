// SocialLogin: the social network's sign-in as the game sees it: initialise, sign in with read
// permissions, the current access token, graph queries for the name and the picture, sign out.
// An OAuth 2.0 client (authorization code with PKCE S256 and a random state); how the provider's
// page reaches the player is the transport's business (the system browser and a loopback
// listener, or the embedded provider's form inside the game).
//
// Contract:
// - Frame thread only. Every answer reaches its callback on the frame thread in phase 2 of a later
//   frame, never inside the call.
// - The access token, the code and the PKCE verifier live only in this object's memory: they are
//   never logged and never written anywhere. The sign-in lasts for the run.
// - A new sign-in while one waits for the player ends the waiting one as cancelled.
// - Current() is the installed service, or null. The installer keeps it alive while the engine
//   that receives its answers lives and removes it before that engine goes.
#pragma once

#include "platform/WorkQueue.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nebrix::platform {

struct SocialAccessToken {
    std::string userId;
    std::string tokenString;  // a secret: never log it or show it
    std::vector<std::string> permissions;
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // why no sign-in came, for the caller's own log
};

struct SocialGraphResult {
    bool ok = false;
    nlohmann::json resultDictionary;  // a JSON object answer
    std::string texture;              // a picture answer: its registered sprite (Pictures)
    int textureWidth = 0, textureHeight = 0;
    std::string error;
};

enum class HttpMethod { GET };

struct SocialReply {
    int status = 0;  // 0: no answer
    std::string contentType, body, error;
};

// How the provider is reached. Authorize runs on the frame thread; Token and Graph run on the
// service's worker and may block.
class SocialTransport {
public:
    using Query = std::map<std::string, std::string>;
    virtual ~SocialTransport() = default;
    virtual std::string Name() const = 0;
    // Whether the provider can be reached at all (the initialisation's answer).
    virtual bool Available() const = 0;
    // The redirect address the code will come back to (made ready here, e.g. a listener bound);
    // empty with `error` set when there is none.
    virtual std::string PrepareRedirect(std::string& error) = 0;
    // Shows the provider's page for these authorize parameters. `done` (any thread, once) gets
    // the query of the redirect the page answered with, or an error when none came.
    virtual void Authorize(const Query& params,
                           std::function<void(Query redirect, std::string error)> done) = 0;
    // Ends a waiting Authorize early; its `done` then reports an error.
    virtual void CancelAuthorize() = 0;
    virtual SocialReply Token(const Query& form) = 0;
    virtual SocialReply Graph(const std::string& pathAndQuery, const std::string& bearer) = 0;
};

class SocialLogin {
public:
    using LoginCallback = std::function<void(const SocialLoginResult&)>;
    using GraphCallback = std::function<void(const SocialGraphResult&)>;

    SocialLogin(std::unique_ptr<SocialTransport> transport, std::string clientId);
    ~SocialLogin();
    SocialLogin(const SocialLogin&) = delete;
    SocialLogin& operator=(const SocialLogin&) = delete;

    static SocialLogin* Current();
    static void Install(SocialLogin* service);  // not owned; nullptr removes it

    std::string Name() const { return transport_->Name(); }
    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const { return initialized_; }
    void ActivateApp() { activated_ = true; }
    bool activated() const { return activated_; }

    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done);
    bool IsLoggedIn() const { return token_ != nullptr; }
    // Null while signed out.
    const SocialAccessToken* CurrentAccessToken() const { return token_.get(); }
    void LogOut();
    // A graph query such as "me?fields=name" or "/me/picture?type=square&height=128&width=128".
    void API(const std::string& query, HttpMethod method, GraphCallback done);
    // Whether a sign-in is waiting for the player's answer.
    bool waiting() const { return attempt_ != 0; }
    // Whether any answer is still to come (a sign-in or a graph query).
    bool busy() const { return attempt_ != 0 || queries_ > 0; }

    // PKCE and state material: base64url of n random bytes.
    static std::string RandomText(size_t bytes);

private:
    struct Alive {
        bool alive = true;
    };
    void Post(std::function<void()> work);

    std::unique_ptr<SocialTransport> transport_;
    std::string clientId_;
    bool initialized_ = false;
    bool activated_ = false;
    std::unique_ptr<SocialAccessToken> token_;
    // Which sign-in is the live one; an answer for an older one is dropped.
    int attempt_ = 0;
    int attempts_ = 0;
    int queries_ = 0;
    LoginCallback pending_;
    std::function<void(std::function<void()>)> post_;
    std::shared_ptr<Alive> alive_;
    std::unique_ptr<WorkQueue> worker_;
};

}  // namespace nebrix::platform
