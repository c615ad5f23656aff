// Web: GET requests for the game (pictures of leaderboard rows), run on worker threads.
//
// Contract:
// - Frame thread only. Get returns at once; `done` runs on the frame thread in phase 2 of a later
//   frame with the outcome, never inside the call.
// - Only http, https and (unless options say otherwise) file addresses are fetched; any other
//   address fails at once. A redirect may never lead to a file. Bodies past maxBytes fail.
// - GetPicture also decodes the body (Pictures::Decode) on the worker and registers it, so the
//   answer carries a sprite name an Image can show.
// - Current() is the installed service, or null; without one every request fails. The installer
//   removes it before the engine that receives its answers goes; answers still on their way are
//   dropped.
#pragma once

#include "platform/WorkQueue.h"

#include <functional>
#include <memory>
#include <string>

namespace nebrix::platform {

struct WebOptions {
    double timeoutSeconds = 10;
    size_t maxBytes = 2 << 20;
    bool allowFile = true;
};

struct WebResponse {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string sprite;  // GetPicture: the registered picture's sprite name
    std::string error;
};

class Web {
public:
    using Callback = std::function<void(const WebResponse&)>;

    explicit Web(int threads = 2);
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    static Web* Current();
    static void Install(Web* web);  // not owned; nullptr removes it

    // Through the installed service (fails when there is none).
    static void Get(const std::string& url, Callback done, WebOptions options = {});
    static void GetPicture(const std::string& url, Callback done, WebOptions options = {});

    // Whether the address may be fetched at all.
    static bool Allowed(const std::string& url, bool allowFile);

private:
    void Fetch(const std::string& url, Callback done, WebOptions options, bool picture);

    std::function<void(std::function<void()>)> post_;
    std::shared_ptr<bool> alive_;
    std::unique_ptr<WorkQueue> workers_;
};

}  // namespace nebrix::platform
