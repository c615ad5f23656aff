#pragma once

// A child process that saves in a loop, reporting each save it finished down a pipe, killed with
// SIGKILL once it has reported `enough` (or after `patience`). What the store then holds must be
// the last reported save or the one after it (the kill may land between a commit and its report).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>

namespace nebrix::testing {

struct KilledWriter {
    int64_t last = -1;  // the last save the child reported, -1 for none
    bool killed = false;
};

// In the child, `open()` runs once, then `save(n)` makes save number n (from 0); either returning
// false ends the child.
inline KilledWriter KillMidWrite(const std::function<bool()>& open,
                                 const std::function<bool(int64_t)>& save, int64_t enough,
                                 std::chrono::milliseconds patience) {
    KilledWriter r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    pid_t child = fork();
    if (child < 0) return r;
    if (child == 0) {
        close(fds[0]);
        if (!open()) _exit(2);
        for (int64_t n = 0;; ++n) {
            if (!save(n)) _exit(3);
            if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
        }
    }
    close(fds[1]);
    int64_t n = 0;
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (r.last < enough && std::chrono::steady_clock::now() < deadline &&
           read(fds[0], &n, sizeof n) == sizeof n)
        r.last = n;
    kill(child, SIGKILL);
    while (read(fds[0], &n, sizeof n) == sizeof n) r.last = n;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    r.killed = WIFSIGNALED(status);
    return r;
}

}  // namespace nebrix::testing
