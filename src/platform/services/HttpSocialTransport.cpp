/*
 * Signs the player in through the system browser and talks to the provider over HTTP.
 * PrepareRedirect must come first: it opens the local listener whose address the provider
 * redirects to. Authorize then opens the browser and waits for the redirect on the worker, while
 * Token and Graph block their caller until the exchange ends. The listener is shared between the
 * calling side and the worker job, with the mutex guarding the member that holds it.
 */
#include "platform/services/HttpSocialTransport.h"

#include "platform/App.h"
#include "platform/HttpClient.h"

#include "codec/UrlEncode.h"

#include <cstdio>

namespace nebrix::platform {

namespace {

// What the browser shows once the game has its answer.
std::string ListenerPage(bool signedIn) {
    std::string title = signedIn ? "You are signed in" : "Sign-in cancelled";
    std::string text = signedIn
                           ? "Return to Solitaire Nebrix: your name and picture are on their way."
                           : "Nothing was shared. You can close this page and return to the game.";
    return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title><style>body{margin:0;min-height:100vh;display:flex;align-items:center;"
           "justify-content:center;font-family:'DejaVu Sans',sans-serif;color:#e8ecff;"
           "background:radial-gradient(ellipse at 30% 20%,#3a1a78,transparent 60%),#070a1f}"
           "main{padding:32px 40px;border-radius:24px;border:2px solid rgba(62,230,255,.45);"
           "background:rgba(20,22,70,.9);text-align:center}h1{color:#ffc93c}</style></head>"
           "<body><main><h1>" +
           title + "</h1><p>" + text + "</p></main></body></html>";
}

SocialReply FromHttp(const HttpResult& r) {
    SocialReply reply;
    // A failed exchange passes on only its error text; the other reply fields keep their defaults.
    if (!r.ok) {
        reply.error = r.error;
        return reply;
    }
    reply.status = static_cast<int>(r.status);
    reply.contentType = r.contentType;
    reply.body = r.body;
    return reply;
}

}  // namespace

HttpSocialTransport::HttpSocialTransport(std::string baseUrl, double waitSeconds,
                                         double timeoutSeconds)
    : baseUrl_(std::move(baseUrl)),
      waitSeconds_(waitSeconds),
      timeoutSeconds_(timeoutSeconds),
      worker_(std::make_unique<WorkQueue>(1)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

HttpSocialTransport::~HttpSocialTransport() {
    // Cancelled before the worker is reset, so a job still waiting for the player is told to stop
    // before the queue goes.
    CancelAuthorize();
    worker_.reset();
}

// Keys and values are escaped separately, so an "&" or "=" inside a value cannot split a pair. The
// pairs a:1 and b:2 give "a=1&b=2", and no pairs give an empty text.
std::string HttpSocialTransport::Encode(const Query& params) {
    std::string out;
    for (const auto& [k, v] : params)
        out += (out.empty() ? "" : "&") + codec::UrlEncode(k) + "=" + codec::UrlEncode(v);
    return out;
}

std::string HttpSocialTransport::PrepareRedirect(std::string& error) {
    auto listener = std::make_shared<LoopbackListener>();
    // The listener is opened before its port is read, because the returned address contains that
    // port. If opening fails, listener_ is left as it was and the result is empty.
    if (!listener->Open(error)) return "";
    std::lock_guard lock(mutex_);
    listener_ = listener;
    return "http://127.0.0.1:" + std::to_string(listener->port()) + "/callback";
}

void HttpSocialTransport::Authorize(const Query& params,
                                    std::function<void(Query redirect, std::string error)> done) {
    std::shared_ptr<LoopbackListener> listener;
    {
        std::lock_guard lock(mutex_);
        // The copy keeps the listener alive for the job even if CancelAuthorize drops the member
        // meanwhile.
        listener = listener_;
    }
    if (!listener) {
        // This answer comes inside the call; the later ones come from the worker thread, so `done`
        // must cope with both.
        done({}, "no listener for the answer");
        return;
    }
    App::OpenURL(baseUrl_ + "/oauth/authorize?" + Encode(params));
    double wait = waitSeconds_;
    auto state = params.find("state");
    std::string expected = state == params.end() ? std::string() : state->second;
    worker_->Push([listener, wait, expected, done] {
        LoopbackListener::Hit hit = listener->AcceptOne(
            "/callback", wait,
            [&expected](const Query& q) {
                auto it = q.find("state");
                // A redirect is accepted only if it carries the same state that was sent out,
                // which ties the answer to this sign-in. The page shown afterwards depends on
                // whether the redirect has a "code".
                return it != q.end() && it->second == expected;
            },
            [](const Query& q) { return ListenerPage(q.count("code") != 0); });
        if (!hit.ok)
            done({}, hit.error);
        else
            done(hit.query, "");
    });
}

void HttpSocialTransport::CancelAuthorize() {
    std::lock_guard lock(mutex_);
    if (listener_) listener_->Cancel();
    // After this, Authorize fails at once until PrepareRedirect has opened a new listener.
    listener_.reset();
}

SocialReply HttpSocialTransport::Token(const Query& form) {
    HttpRequest request;
    request.method = "POST";
    request.url = baseUrl_ + "/oauth/token";
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    request.body = Encode(form);
    request.timeoutSeconds = timeoutSeconds_;
    return FromHttp(HttpClient::Exchange(request));
}

SocialReply HttpSocialTransport::Graph(const std::string& pathAndQuery, const std::string& bearer) {
    HttpRequest request;
    // Appended as it stands: the path must bring its leading slash, since the base has lost its
    // trailing ones, and its query must already be encoded.
    request.url = baseUrl_ + pathAndQuery;
    if (!bearer.empty()) request.headers = {"Authorization: Bearer " + bearer};
    request.timeoutSeconds = timeoutSeconds_;
    request.maxBytes = 4 << 20;
    return FromHttp(HttpClient::Exchange(request));
}

}  // namespace nebrix::platform
