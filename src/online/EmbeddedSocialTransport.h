#pragma once

// The sign-in provider of the embedded backend, reached without a port: its authorize page is
// the in-game form (shown through `ShowForm`, which the scenes fill), and the exchange and the
// graph call the provider on the same SQLite file as the embedded backend.

#include "platform/WorkQueue.h"
#include "platform/services/SocialLogin.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nebrix {

namespace backend {
class OAuthProvider;
class Store;
}  // namespace backend

struct SocialFormRequest {
    std::string appName;
    std::vector<std::string> scopes;
};

struct SocialFormAnswer {
    bool allow = false;
    std::string name;
    int avatar = 0;
};

class EmbeddedSocialTransport : public platform::SocialTransport {
public:
    using Answer = std::function<void(const SocialFormAnswer&)>;
    // Shows the form; the form calls `answer` once (Allow or Cancel). Frame thread.
    static std::function<void(const SocialFormRequest&, Answer answer)>& ShowForm();
    // Takes the form away without an answer (a newer sign-in, sign-out, quit).
    static std::function<void()>& HideForm();

    explicit EmbeddedSocialTransport(std::string databasePath);
    ~EmbeddedSocialTransport() override;

    std::string Name() const override { return "embedded"; }
    bool Available() const override { return true; }
    std::string PrepareRedirect(std::string& error) override;
    void Authorize(const Query& params,
                   std::function<void(Query redirect, std::string error)> done) override;
    void CancelAuthorize() override;
    platform::SocialReply Token(const Query& form) override;
    platform::SocialReply Graph(const std::string& pathAndQuery,
                                const std::string& bearer) override;

private:
    // Opens the store on first use, from any thread; null when it cannot be opened.
    backend::OAuthProvider* Provider(std::string& error);

    std::string path_;
    std::mutex mutex_;
    std::unique_ptr<backend::Store> store_;
    std::unique_ptr<backend::OAuthProvider> provider_;
    // The waiting form's answer slot, emptied by the first of answer and cancel.
    std::shared_ptr<std::function<void(Query, std::string)>> waiting_;
    std::unique_ptr<platform::WorkQueue> worker_;
};

}  // namespace nebrix
