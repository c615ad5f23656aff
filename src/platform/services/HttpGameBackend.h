// HttpGameBackend: the game backend spoken to over HTTP (nebrix-server): POST <base>/v1/<op>
// with the session token in "X-Session-Token" and the body as JSON.
//
// Contract: as GameBackend. Calls go out one at a time on a worker, in order, each within
// `timeoutSeconds`; no answer in time, no connection, or an answer that is not the protocol's
// JSON all come back as errors ("Timeout", "Unreachable", "InvalidResponse").
#pragma once

#include "platform/WorkQueue.h"
#include "platform/services/GameBackend.h"

#include <memory>
#include <string>

namespace nebrix::platform {

class HttpGameBackend : public GameBackend {
public:
    HttpGameBackend(std::string baseUrl, double timeoutSeconds);
    ~HttpGameBackend() override;

    std::string Name() const override { return baseUrl_; }
    std::string PageBase() const override { return baseUrl_; }

    // The answer of one exchange as the game sees it (exposed for tests).
    static BackendAnswer Interpret(long status, const std::string& body);

protected:
    void Send(const std::string& op, const std::string& token, nlohmann::json body,
              Deliver deliver) override;

private:
    std::string baseUrl_;
    double timeoutSeconds_;
    std::unique_ptr<WorkQueue> worker_;
};

}  // namespace nebrix::platform
