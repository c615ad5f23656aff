/*
 * Starts the game binary with its stdin and stdout on pipes and trades one line per request with
 * it. Requests are written whole; answers gather in a buffer and are handed out line by line. The
 * exit status is collected once and remembered, and Wait, Kill and the destructor all consult it
 * so that a reaped pid is never signalled.
 */
#include "e2e/AutomateProcess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nebrix::testing {

AutomateProcess::AutomateProcess(const std::vector<std::string>& args) {
    // Everything the child needs is made before fork: it may not allocate afterwards.
    std::vector<std::string> all{NEBRIX_BINARY, "automate"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings, so the list must be complete before they are taken.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int toChild[2], fromChild[2];
    // Close-on-exec keeps our pipe ends out of the new program; holding the write end of its own
    // stdin, it would never see the end of input. The copies made by dup2 stay open.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        execv(NEBRIX_BINARY, argv.data());
        // Leaves without running the exit handlers copied from the test process.
        _exit(127);
    }
    // With these copies open here, reading would not end when the child does.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // Writing to a child that has died then fails with an error instead of ending the tests.
    std::signal(SIGPIPE, SIG_IGN);
}

AutomateProcess::~AutomateProcess() {
    CloseInput();
    // Wait also gives -1 for a death by signal, but then the status is set; only a child still
    // running is killed.
    if (pid_ > 0 && !status_ && Wait(std::chrono::seconds(5)) == -1 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

void AutomateProcess::SendLine(const std::string& line) {
    std::string data = line + "\n";
    size_t done = 0;
    while (in_ >= 0 && done < data.size()) {
        ssize_t n = write(in_, data.data() + done, data.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::optional<std::string> AutomateProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // One read can bring several lines, so the buffer is searched before waiting for more.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        // An unfinished last line is not returned.
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json AutomateProcess::Ask(const std::string& line) {
    SendLine(line);
    auto answer = ReadLine();
    if (!answer) return nullptr;
    // Text that is not JSON gives a discarded value, not an exception.
    return nlohmann::json::parse(*answer, nullptr, false);
}

void AutomateProcess::CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

int AutomateProcess::Wait(std::chrono::milliseconds timeout) {
    if (status_) return *status_;
    if (pid_ <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int st = 0;
        pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            return *status_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

void AutomateProcess::Kill() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    status_ = -1;
}

TempDir::TempDir() {
    // mkdtemp fills in the X's within this string; on failure the path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "nebrix-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace nebrix::testing
