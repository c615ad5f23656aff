/*
 * Serves the JSON calls through one httplib::Server: the constructor registers the handlers, Bind
 * claims the address, and Run then blocks in httplib's accept loop until Stop. A request first
 * meets the pre-routing hook, which stamps a thread-local start time, then its route, then the
 * error or exception handler if one is needed, and last the logger, which reads the stamp.
 * Handlers run on several pool threads at once, so the log file is written under a mutex.
 */
#include "server/HttpServer.h"

#include <chrono>

#include <sys/socket.h>

#include <httplib.h>

#include "backend/IsoTime.h"
#include "backend/Limits.h"
#include "server/OAuthRoutes.h"
#include "server/ServiceRoutes.h"

namespace nebrix::server {

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// The request's start, set before routing; the logger runs later on the same worker thread.
thread_local Clock::time_point tStart{};

// The replace handler turns invalid UTF-8 into U+FFFD; with the default handler dump() would throw
// on it, and the answer would be lost.
std::string Dump(const json& body) {
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

void SendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(Dump(body), "application/json");
}

json Error(const std::string& code, const std::string& message) {
    return {{"error", code}, {"errorMessage", message}};
}

// Wall-clock time, for the log's timestamp only; durations come from the steady Clock, which does
// not jump when the system time is set.
std::string UtcNow() {
    using namespace std::chrono;
    return backend::IsoTime(
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

// logfmt quotes a value holding spaces, quotes or '='; the path is the only client text logged.
std::string Quoted(const std::string& text) {
    // An empty text is not plain, so it is logged as "" and its key never stands without a value.
    bool plain = !text.empty();
    for (unsigned char c : text)
        if (c <= ' ' || c == '"' || c == '=' || c == '\\' || c >= 0x7F) plain = false;
    if (plain) return text;
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < ' ' || c >= 0x7F) {
            // Holds a backslash, x, two hex digits and the terminator, 5 bytes. A newline becomes
            // \x0a, so one request stays on one log line.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

// The handlers registered here keep this object and api by reference, so api must outlive the
// server.
HttpServer::HttpServer(backend::Api& api, ServerOptions options)
    : api_(api), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    Routes();
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// full type to delete it.
HttpServer::~HttpServer() = default;

void HttpServer::Routes() {
    auto& http = *http_;
    int threads = options_.threads < 1 ? 1 : options_.threads;
    // httplib calls this when it starts listening, after Routes has returned, so threads is
    // captured by value. httplib owns the pool it gets.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_keep_alive_max_count(100000);
    // A response goes out as header and body writes: without this, the body waits for the
    // client's delayed acknowledgement (40 ms per call).
    http.set_tcp_nodelay(true);
    // This callback replaces httplib's own, hence the explicit call for the defaults. The first
    // socket is remembered because Bind needs its descriptor for the second listen().
    http.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        if (listenFd_ < 0) listenFd_ = sock;
    });
    // A longer body is refused by httplib with 413, which the error handler below words as JSON.
    http.set_payload_max_length(backend::limits::kBodyBytes);

    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        tStart = Clock::now();
        // Unhandled lets routing go on; Handled would end the request here.
        return httplib::Server::HandlerResponse::Unhandled;
    });

    http.Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
        SendJson(res, 200, {{"ok", true}});
    });

    MountOAuthRoutes(http, api_.oauth());
    MountServiceRoutes(http, api_);

    // The pattern must match the whole path, so /v1/a-b or a name of 65 characters finds no route
    // and gets the 404 below.
    http.Post(R"(/v1/([A-Za-z0-9_]{1,64}))",
              [this](const httplib::Request& req, httplib::Response& res) {
                  backend::Request call;
                  call.op = req.matches[1];
                  call.token = req.get_header_value("X-Session-Token");
                  call.peer = req.remote_addr;
                  // A call without arguments may leave its body out; it counts as {}.
                  if (req.body.empty()) {
                      call.body = json::object();
                  } else {
                      // With exceptions turned off, bad JSON gives a discarded value and a 400
                      // here, not a 500 from the exception handler.
                      call.body = json::parse(req.body, nullptr, false);
                      if (call.body.is_discarded()) {
                          SendJson(res, 400, Error("InvalidRequest", "the body is not valid JSON"));
                          return;
                      }
                  }
                  backend::Response answer = api_.Handle(call);
                  SendJson(res, answer.status, answer.body);
                  // The logger sees only the request and the response, so the error code travels
                  // to it in a header. The "error" value must be a string, or get throws.
                  if (answer.status >= 400 && answer.body.contains("error"))
                      res.set_header("X-Error", answer.body["error"].get<std::string>());
              });

    // Answers httplib makes itself (no route, body too large, bad request line) become JSON too.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib runs this for every status from 400 up, including those a route set itself. A
        // body already present is the route's own answer and must stay.
        if (!res.body.empty()) return;
        switch (res.status) {
            case 404:
                SendJson(res, 404, Error("NotFound", "no such page: the calls are POST /v1/<op>"));
                break;
            case 405:
                SendJson(res, 405, Error("InvalidRequest", "the calls are POST /v1/<op>"));
                break;
            case 413:
                SendJson(
                    res, 413,
                    Error("TooLarge", "the request body is larger than " +
                                          std::to_string(backend::limits::kBodyBytes) + " bytes"));
                break;
            default:
                SendJson(res, res.status,
                         Error(res.status >= 500 ? "Internal" : "InvalidRequest",
                               "the request could not be served"));
        }
    });

    // The exception's text is deliberately not sent: the client gets a fixed message.
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            SendJson(res, 500, Error("Internal", "the server could not complete the call"));
        });

    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (!options_.log) return;
        std::string duration = "-";
        // The stamp is unset when a request failed before routing, as with a bad request line; its
        // duration is logged as "-".
        if (tStart != Clock::time_point{}) {
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - tStart).count();
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", ms);
            duration = text;
        }
        // Worker threads are reused, so a stamp left here would give a later unrouted request a
        // false duration.
        tStart = {};
        std::string line =
            "time=" + UtcNow() + " method=" + Quoted(req.method) + " path=" + Quoted(req.path) +
            " status=" + std::to_string(res.status) + " duration_ms=" + duration +
            " bytes_in=" + std::to_string(req.body.size()) +
            " bytes_out=" + std::to_string(res.body.size()) + " peer=" + Quoted(req.remote_addr);
        if (res.has_header("X-Error")) line += " error=" + res.get_header_value("X-Error");
        LogLine(line + "\n");
    });
}

// Needs a non-null options_.log, which the logger checks first. The flush puts each line out at
// once.
void HttpServer::LogLine(const std::string& line) {
    std::lock_guard lock(logMutex_);
    std::fwrite(line.data(), 1, line.size(), options_.log);
    std::fflush(options_.log);
}

bool HttpServer::Bind(std::string& error) {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host.c_str());
    } else {
        port_ = http_->bind_to_port(options_.host.c_str(), options_.port) ? options_.port : -1;
    }
    // Both branches give -1 on failure. With port 8650 taken, port_ becomes -1 and the message
    // still names 8650, from the options.
    if (port_ <= 0) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    // httplib listens with a backlog of 5, so a crowd of clients connecting at once sees
    // refused handshakes retried a second later; Linux lets a second listen() widen it.
    if (listenFd_ >= 0) ::listen(listenFd_, SOMAXCONN);
    return true;
}

void HttpServer::Run() {
    http_->listen_after_bind();
}

void HttpServer::Stop() {
    http_->stop();
}

}  // namespace nebrix::server
