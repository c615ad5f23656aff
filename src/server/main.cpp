// nebrix-server: the game backend over HTTP.
//
//   nebrix-server [serve] --listen ADDR:PORT --db sqlite:FILE|postgresql://...
//   nebrix-server config ... | analytics ...   (server/ServiceCommands.h)

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "backend/Api.h"
#include "server/HttpServer.h"
#include "server/ServiceCommands.h"

namespace {

// Printed on stdout by --help and on stderr below each message from Fail. The defaults named in
// this text are typed by hand: the pool's 16 is set in Serve and the others start in the option
// structs, so a default has to be changed in both places.
constexpr const char* kUsage =
    "usage: nebrix-server [serve] --listen ADDR:PORT --db sqlite:FILE|postgresql://...\n"
    "                     [--threads N] [--pool N] [--quiet] [--local-country CC]\n"
    "                     [--config-fetch-limit N] [--config-fetch-window SECONDS]\n"
    "       nebrix-server config set KEY VALUE | get KEY | unset KEY | list | load FILE "
    "--db URL\n"
    "       nebrix-server analytics --db URL\n"
    "  --listen   address and port to serve on (port 0 picks a free one); default "
    "127.0.0.1:8650\n"
    "  --db       the store: an SQLite file or a PostgreSQL connection URL\n"
    "  --threads  request threads, one per connected client (default 64)\n"
    "  --pool     database connections (default 16)\n"
    "  --quiet    no request log\n"
    "  --local-country  the country (two letters) of loopback and private callers\n"
    "  --config-fetch-limit, --config-fetch-window  fetches of the remote values a client may\n"
    "             make in a window before it is throttled (default 5 in 3600 s)\n";

// Gives 2, the exit code for a mistake on the command line, which keeps it apart from the 1 that
// Serve returns when the database or the port cannot be opened.
int Fail(const std::string& message) {
    std::fprintf(stderr, "nebrix-server: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Cuts at the last colon, so an IPv6 address in brackets keeps its own colons: "[::1]:8650" gives
// host "::1" and port 8650. The host may already be overwritten when this returns false, so a
// caller has to give up then, as Serve does.
bool SplitListen(const std::string& text, std::string& host, int& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    try {
        size_t used = 0;
        port = std::stoi(text.substr(colon + 1), &used);
        // stoi stops at the first character that is no digit, so the count it used must match the
        // rest of the text: "80x" uses 2 of 3 characters and is refused.
        return used == text.size() - colon - 1 && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        // stoi throws when no number follows the colon and when the number does not fit an int.
        return false;
    }
}

// The offset of the server's local clock, which decides where its days and months begin.
int LocalUtcOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving in force at this moment:
    // 19800 gives 330, and zones west of UTC give negative minutes.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

// Runs the server from option parsing to shutdown. It returns 0 after a normal stop or --help, 1
// when the store or the port fails, and 2 for a bad option. The store goes into the Api and the
// server is built on the Api, so their order of declaration matters: the server is destroyed
// first.
int Serve(const std::vector<std::string>& args) {
    nebrix::server::ServerOptions options;
    nebrix::backend::ApiOptions apiOptions;
    std::string db;
    int pool = 16;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step then
        // passes over it. It returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--listen") {
            if (!value(v) || !SplitListen(v, options.host, options.port))
                return Fail("--listen takes ADDR:PORT");
        } else if (a == "--db") {
            if (!value(db)) return Fail("--db takes sqlite:FILE or postgresql://...");
        } else if (a == "--threads" || a == "--pool") {
            int n = 0;
            if (!value(v) || std::sscanf(v.c_str(), "%d", &n) != 1 || n < 1 || n > 1024)
                return Fail(a + " takes a number from 1 to 1024");
            (a == "--threads" ? options.threads : pool) = n;
        } else if (a == "--local-country") {
            // The casts are needed because isalpha is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            if (!value(v) || v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                !std::isalpha(static_cast<unsigned char>(v[1])))
                return Fail("--local-country takes a two-letter country code");
            apiOptions.services.localCountry = v;
        } else if (a == "--config-fetch-limit" || a == "--config-fetch-window") {
            int n = 0;
            // The upper bound is 2,592,000, which is 30 days when read as the window's seconds;
            // the fetch limit shares it.
            if (!value(v) || std::sscanf(v.c_str(), "%d", &n) != 1 || n < 1 || n > 86400 * 30)
                return Fail(a + " takes a positive number");
            (a == "--config-fetch-limit" ? apiOptions.services.configFetchLimit
                                         : apiOptions.services.configFetchWindowSeconds) = n;
        } else if (a == "--quiet") {
            options.log = nullptr;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Fail("unknown option " + a);
        }
    }
    if (db.empty()) return Fail("--db is required");

    // Signals go to one watcher thread; every other thread, made after this, keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A new thread inherits this mask, so it is set before the store is opened and before any
    // server thread starts. A single thread with SIGTERM unblocked would let the default action
    // end the process at once, with requests unfinished.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed raises SIGPIPE, which by default ends the
    // process. Ignored, it turns into an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto store = nebrix::backend::OpenStore(db, error, pool);
    if (!store) {
        std::fprintf(stderr, "nebrix-server: cannot open the database: %s\n", error.c_str());
        return 1;
    }
    // Read now because the store is moved into the Api two lines below and must not be used here
    // afterwards.
    std::string kind = store->Kind();
    apiOptions.utcOffsetMinutes = LocalUtcOffsetMinutes();
    nebrix::backend::Api api(std::move(store), apiOptions);
    nebrix::server::HttpServer server(api, options);
    // Binding comes before the watcher thread is made, so this early return leaves no thread
    // unjoined; destroying a joinable std::thread would terminate the program.
    if (!server.Bind(error)) {
        std::fprintf(stderr, "nebrix-server: %s\n", error.c_str());
        return 1;
    }
    // The URL may carry a password: only the kind of store is logged.
    std::fprintf(stderr, "nebrix-server: listening on %s:%d store=%s\n", options.host.c_str(),
                 server.port(), kind.c_str());

    std::atomic<bool> signalled = false;
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        // Set before Stop, so that when Stop is what ends Run, the main thread is sure to see true
        // and sends no second signal.
        signalled = true;
        std::fprintf(stderr, "nebrix-server: %s, finishing requests in flight\n",
                     sig == SIGTERM ? "SIGTERM" : "SIGINT");
        server.Stop();
    });
    server.Run();
    // Run() can also end by itself (a failed accept); wake the watcher so it can be joined.
    if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
    // The watcher uses server, stopSignals and signalled by reference, so it must end before they
    // go out of scope.
    watcher.join();
    std::fprintf(stderr, "nebrix-server: stopped\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // rfind with position 0 tests only the start of the text. A first argument without a leading
    // dash is a command and is removed before the rest is passed on; otherwise everything goes to
    // Serve, so "--db X" and "serve --db X" do the same.
    if (!args.empty() && args[0].rfind("-", 0) != 0) {
        std::string command = args[0];
        args.erase(args.begin());
        if (command == "serve") return Serve(args);
        if (command == "config") return nebrix::server::ConfigCommand(args, stdout);
        if (command == "analytics") return nebrix::server::AnalyticsCommand(args, stdout);
        return Fail("unknown command " + command + " (commands: serve, config, analytics)");
    }
    return Serve(args);
}
