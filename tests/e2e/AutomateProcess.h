#pragma once

// Runs `nebrix automate` as a child process and talks to it line by line.

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace nebrix::testing {

class AutomateProcess {
public:
    // Starts the binary with "automate" and the extra arguments.
    explicit AutomateProcess(const std::vector<std::string>& args);
    ~AutomateProcess();
    AutomateProcess(const AutomateProcess&) = delete;
    AutomateProcess& operator=(const AutomateProcess&) = delete;

    void SendLine(const std::string& line);
    // The next stdout line, or nullopt on EOF or after the timeout.
    std::optional<std::string> ReadLine(
        std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Sends a request and parses its answer (a null JSON when none came).
    nlohmann::json Ask(const std::string& line);
    void CloseInput();
    // Waits for the exit status (-1 when it died from a signal or did not end in time).
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Ends the child at once with SIGKILL, as a power cut or the system's killer would, and
    // reaps it.
    void Kill();
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    int in_ = -1;   // our end of its stdin
    int out_ = -1;  // our end of its stdout
    std::string buffer_;
    std::optional<int> status_;
};

// A fresh directory under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace nebrix::testing
