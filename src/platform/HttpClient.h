// HttpClient: one blocking HTTP exchange over libcurl, for worker threads only (WorkQueue).
//
// Contract:
// - Exchange never throws. `ok` means an answer came (any status); otherwise `error` says why
//   (the address, a refused connection, the time limit, the size limit).
// - Only the protocols in `protocols` are spoken, redirects included (a redirect may never lead
//   to a file); the answer's body is cut off with an error past `maxBytes`.
// - `cancel`, when set, is polled during the transfer; a true value ends it with an error.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace nebrix::platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    double timeoutSeconds = 10;
    size_t maxBytes = 1 << 20;
    std::string protocols = "http,https";
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResult {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string contentType;
    std::string error;
    bool timedOut = false;
};

class HttpClient {
public:
    static HttpResult Exchange(const HttpRequest& request);
};

}  // namespace nebrix::platform
