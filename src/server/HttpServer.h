#pragma once

// nebrix-server's HTTP face: POST /v1/<op> with the session token in X-Session-Token and a JSON
// body goes to Api::Handle; GET /healthz answers {"ok":true}. Every answer is JSON, errors too,
// and every request leaves one logfmt line (time, method, path, status, duration, sizes, peer).
//
// Contract: Bind() once, then Run() blocks serving until Stop() (from any thread, e.g. a signal
// watcher). Stop() lets requests in flight finish and be answered before Run() returns.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "backend/Api.h"

namespace httplib {
class Server;
}

namespace nebrix::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8650;          // 0 picks a free port
    int threads = 64;         // a keep-alive client holds one while connected
    std::FILE* log = stderr;  // null: no request log
};

class HttpServer {
public:
    HttpServer(backend::Api& api, ServerOptions options);
    ~HttpServer();

    bool Bind(std::string& error);
    int port() const { return port_; }
    void Run();
    void Stop();

private:
    void Routes();
    void LogLine(const std::string& line);

    backend::Api& api_;
    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    int listenFd_ = -1;
    std::mutex logMutex_;
};

}  // namespace nebrix::server
