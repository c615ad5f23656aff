/*
 * Fetches addresses off the frame thread. The static calls find the installed service, Fetch
 * checks the address and queues a job, and the job turns the HttpClient result into a WebResponse.
 * The answer goes back through post_ to the engine that was current when the service was
 * constructed. Refused addresses and a missing service are answered by a posted call too, so
 * `done` need not expect to run inside the request.
 */
#include "platform/Web.h"

#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Pictures.h"

namespace nebrix::platform {

namespace {
Web*& Slot() {
    static Web* installed = nullptr;
    return installed;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() > prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

Web::Web(int threads)
    : alive_(std::make_shared<bool>(true)), workers_(std::make_unique<WorkQueue>(threads)) {
    // Workers call post_ later, so the engine is picked once here; it is held by plain pointer and
    // must outlive them.
    Engine* engine = &Engine::Current();
    post_ = [engine](std::function<void()> work) { engine->Post(std::move(work)); };
}

Web::~Web() {
    // A service installed over this one stays in place.
    if (Slot() == this) Slot() = nullptr;
    workers_.reset();
}

Web* Web::Current() {
    return Slot();
}

void Web::Install(Web* web) {
    Slot() = web;
}

bool Web::Allowed(const std::string& url, bool allowFile) {
    if (url.find_first_of(" \t\r\n") != std::string::npos) return false;
    return StartsWith(url, "http://") || StartsWith(url, "https://") ||
           (allowFile && StartsWith(url, "file://"));
}

void Web::Get(const std::string& url, Callback done, WebOptions options) {
    if (Web* web = Current()) return web->Fetch(url, std::move(done), options, false);
    Engine::Current().Post([done = std::move(done)] {
        WebResponse r;
        r.error = "no web service";
        if (done) done(r);
    });
}

void Web::GetPicture(const std::string& url, Callback done, WebOptions options) {
    if (Web* web = Current()) return web->Fetch(url, std::move(done), options, true);
    Engine::Current().Post([done = std::move(done)] {
        WebResponse r;
        r.error = "no web service";
        if (done) done(r);
    });
}

void Web::Fetch(const std::string& url, Callback done, WebOptions options, bool picture) {
    if (!Allowed(url, options.allowFile)) {
        post_([done = std::move(done), url] {
            WebResponse r;
            r.error = "not an address that may be fetched: " + url;
            if (done) done(r);
        });
        return;
    }
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = options.timeoutSeconds;
    request.maxBytes = options.maxBytes;
    request.protocols = options.allowFile ? "http,https,file" : "http,https";
    // The flag lives inside the queue, whose destructor joins its workers, so the pointer holds
    // while a job runs.
    request.cancel = &workers_->stopFlag();
    workers_->Push([request = std::move(request), done = std::move(done), picture, post = post_,
                    alive = std::weak_ptr<bool>(alive_)]() mutable {
        HttpResult h = HttpClient::Exchange(request);
        WebResponse r;
        r.status = h.status;
        // A file answers without a status.
        r.ok = h.ok && (h.status == 200 || (h.status == 0 && request.url.rfind("file:", 0) == 0));
        // A failed exchange keeps its own error. A completed one with status 404 gives "HTTP 404",
        // and 204 fails likewise, since 200 is the only HTTP status accepted.
        if (!h.ok) {
            r.error = h.error;
        } else if (!r.ok) {
            r.error = "HTTP " + std::to_string(h.status);
        } else if (picture) {
            Picture decoded;
            if (Pictures::Decode(h.body, decoded)) {
                r.sprite = Pictures::Add(std::move(decoded));
            } else {
                // The exchange itself succeeded, so status stays as received while ok turns false.
                r.ok = false;
                r.error = "not a picture this game can show";
            }
        } else {
            r.body = std::move(h.body);
        }
        if (alive.expired()) return;
        post([done = std::move(done), r = std::move(r)] {
            if (done) done(r);
        });
    });
}

}  // namespace nebrix::platform
