// LoopbackListener: a one-shot HTTP listener on 127.0.0.1 and a random free port, for the answer
// of a sign-in page that redirects back to the game.
//
// Contract:
// - Open() binds; port() is then the port. AcceptOne() blocks (a worker thread) until one GET of
//   `path` whose query `accept` takes arrives, answers it with the page `respond` makes from its
//   query, and closes the listener: exactly one such request is ever taken. Requests for other
//   paths (a browser's icon) get 404, requests `accept` refuses (another sign-in's state) get 400,
//   and neither is counted. It gives up after `timeoutSeconds` or when
//   `cancel` turns true, and no connection may take longer than a few seconds to send its request.
// - Thread-safe to Cancel() from another thread.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>

namespace nebrix::platform {

class LoopbackListener {
public:
    using Query = std::map<std::string, std::string>;
    struct Hit {
        bool ok = false;
        Query query;
        std::string error;
    };

    LoopbackListener() = default;
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool Open(std::string& error);
    int port() const { return port_; }
    Hit AcceptOne(const std::string& path, double timeoutSeconds,
                  const std::function<bool(const Query&)>& accept,
                  const std::function<std::string(const Query&)>& respond);
    void Cancel() { cancel_ = true; }
    void Close();

    // Decodes "a=1&b=x%20y" (a '+' is a space).
    static Query ParseQuery(const std::string& text);

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> cancel_{false};
};

}  // namespace nebrix::platform
