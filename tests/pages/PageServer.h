/*
 * Starts a server process, learns its port from its log, and ends it when the object goes away.
 * The constructor blocks until the port is known or about five seconds have passed, so a caller
 * checks port() before using Url(). The temp dir ties the parts together: it holds the database
 * and the log that both the constructor and Log() read.
 */
#pragma once

// A real nebrix-server for page tests: the binary on 127.0.0.1 and a free port, over a fresh
// SQLite file in a temp dir, stopped (SIGTERM, then SIGKILL) and removed with the object.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace nebrix::testing {

class PageServer {
public:
    explicit PageServer(std::vector<std::string> extra = {}) {
        char pattern[] = "/tmp/nebrix-page-server-XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
        std::string log = dir_ + "/server.log";
        std::vector<std::string> args = {NEBRIX_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db",
                                         "sqlite:" + dir_ + "/backend.sqlite3"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // These pointers reach into the strings of args, so args must not change between here and
        // the spawn. The null after them ends the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 is the child's stderr; the start line reaches Log() through this file.
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        // Port 0 in the arguments leaves the choice to the system, so the number has to be read
        // back. A failed spawn leaves pid_ at -1 and skips the wait.
        for (int i = 0; i < 500 && port_ == 0 && pid_ > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::smatch m;
            std::string text = Log();
            if (std::regex_search(text, m, listening)) port_ = std::stoi(m[1]);
        }
    }
    ~PageServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // With WNOHANG, waitpid gives 0 while the child still runs, so this allows about two
            // seconds for a normal exit and reaps the child once it ends.
            for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (kill(pid_, 0) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // A copy would signal the same process and remove the same dir a second time.
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // 0 when the server did not come up.
    int port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& dir() const { return dir_; }
    // The server's stderr so far (its start line and request log).
    std::string Log() const {
        std::ifstream in(dir_ + "/server.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace nebrix::testing
