/*
 * Carries game backend calls as JSON POST requests and turns each reply into a BackendAnswer. Send
 * builds the whole request on the calling thread, then queues it on a single worker that runs the
 * exchange. A failed exchange is reported directly; a completed one goes through Interpret.
 */
#include "platform/services/HttpGameBackend.h"

#include "platform/HttpClient.h"

namespace nebrix::platform {

namespace {
// Leaderboards of a few hundred rows stay well inside this; anything bigger is not our server.
constexpr size_t kMaxAnswerBytes = 4 << 20;
}  // namespace

HttpGameBackend::HttpGameBackend(std::string baseUrl, double timeoutSeconds)
    : baseUrl_(std::move(baseUrl)),
      timeoutSeconds_(timeoutSeconds),
      worker_(std::make_unique<WorkQueue>(1)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

HttpGameBackend::~HttpGameBackend() {
    worker_.reset();  // joins before the members the jobs read go
}

BackendAnswer HttpGameBackend::Interpret(long status, const std::string& body) {
    // With exceptions turned off, bad JSON comes back as a discarded value. Valid JSON that is not
    // an object, such as [1,2], is refused too, even with status 200.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return BackendAnswer::Failure(
            "InvalidResponse",
            "the server's answer is not JSON (HTTP " + std::to_string(status) + ")",
            static_cast<int>(status));
    // Only 200 is a success; an object sent with 201 or 500 is read as an error body.
    if (status == 200) return BackendAnswer::Success(std::move(parsed));
    return BackendAnswer::FromErrorBody(parsed, static_cast<int>(status), "HttpError");
}

void HttpGameBackend::Send(const std::string& op, const std::string& token, nlohmann::json body,
                           Deliver deliver) {
    HttpRequest request;
    request.method = "POST";
    request.url = baseUrl_ + "/v1/" + op;
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    if (!token.empty()) request.headers.push_back("X-Session-Token: " + token);
    request.body = body.dump();
    request.timeoutSeconds = timeoutSeconds_;
    request.maxBytes = kMaxAnswerBytes;
    // Points into the worker's queue, so the request must not outlive it.
    request.cancel = &worker_->stopFlag();
    worker_->Push([request = std::move(request), deliver = std::move(deliver)] {
        HttpResult r = HttpClient::Exchange(request);
        if (!r.ok) {
            deliver(BackendAnswer::Failure(r.timedOut ? "Timeout" : "Unreachable", r.error));
            return;
        }
        // Runs on the worker thread, as does the failure case above.
        deliver(Interpret(r.status, r.body));
    });
}

}  // namespace nebrix::platform
