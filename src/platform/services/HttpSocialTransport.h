// HttpSocialTransport: the sign-in provider of a nebrix-server, the desktop way: the system
// browser opens the provider's page (App::OpenURL) and the page redirects to a one-shot listener
// on 127.0.0.1 and a random port, which takes exactly one answer and closes.
#pragma once

#include "platform/LoopbackListener.h"
#include "platform/WorkQueue.h"
#include "platform/services/SocialLogin.h"

#include <memory>
#include <mutex>
#include <string>

namespace nebrix::platform {

class HttpSocialTransport : public SocialTransport {
public:
    // baseUrl: the server's address ("http://127.0.0.1:8650"); waitSeconds: how long the listener
    // waits for the player; timeoutSeconds: each call to the provider.
    HttpSocialTransport(std::string baseUrl, double waitSeconds, double timeoutSeconds);
    ~HttpSocialTransport() override;

    std::string Name() const override { return baseUrl_; }
    bool Available() const override { return true; }
    std::string PrepareRedirect(std::string& error) override;
    void Authorize(const Query& params,
                   std::function<void(Query redirect, std::string error)> done) override;
    void CancelAuthorize() override;
    SocialReply Token(const Query& form) override;
    SocialReply Graph(const std::string& pathAndQuery, const std::string& bearer) override;

    static std::string Encode(const Query& params);

private:
    std::string baseUrl_;
    double waitSeconds_, timeoutSeconds_;
    std::mutex mutex_;
    std::shared_ptr<LoopbackListener> listener_;
    std::unique_ptr<WorkQueue> worker_;
};

}  // namespace nebrix::platform
