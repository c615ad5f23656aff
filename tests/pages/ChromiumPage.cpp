/*
 * Drives a headless browser as a child process to load a page and hand back its DOM. LoadPage
 * makes a temporary profile, runs the browser once to dump the DOM into a file there, and runs it
 * a second time when a screenshot is wanted. Run starts each process and enforces the time limit.
 * Failures come back as text in PageRun::error, and the profile is removed at the end of both good
 * and failed runs.
 */
#include "pages/ChromiumPage.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nebrix::testing {

namespace fs = std::filesystem;

namespace {

std::string Browser() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (access(path, X_OK) == 0) return path;
    return "";
}

// Runs the browser in its own process group with stdout to `out`; false past the time limit.
bool Run(const std::vector<std::string>& args, const std::string& out, int timeoutSeconds,
         std::string& error) {
    pid_t pid = fork();
    if (pid < 0) {
        error = "fork failed";
        return false;
    }
    if (pid == 0) {
        // Done here and again in the parent, because either process may run first. Whichever does,
        // the group exists before the parent signals it.
        setpgid(0, 0);
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int null = open("/dev/null", O_RDWR);
        if (fd >= 0) dup2(fd, 1);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 2);
        }
        // The pointers refer to the strings in args, which stay alive until execv replaces the
        // process.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    setpgid(pid, pid);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            // A negative pid signals the whole group, helpers included. The waitpid after it
            // collects the killed child so that no zombie remains.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            error = "chromium did not finish within " + std::to_string(timeoutSeconds) + " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Helpers the browser left behind go with its group.
    kill(-pid, SIGKILL);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw wait status, not the exit code: an exit with 127 shows as 32512, which
        // is 127 * 256.
        error = "chromium ended with status " + std::to_string(status);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ChromiumMissing() {
    if (Browser().empty())
        return "chromium is not installed (Debian package chromium): page test skipped";
    return std::nullopt;
}

PageRun LoadPage(const std::string& url, const PageOptions& options) {
    PageRun run;
    std::string browser = Browser();
    if (browser.empty()) {
        run.error = *ChromiumMissing();
        return run;
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/nebrix-chromium-XXXXXX";
    if (!mkdtemp(pattern)) {
        run.error = "cannot make a profile directory";
        return run;
    }
    fs::path profile = pattern;
    std::vector<std::string> common = {
        browser,
        "--headless",
        "--disable-gpu",
        "--no-sandbox",  // tests may run as root, where the sandbox refuses to start
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-default-apps",
        "--disable-extensions",
        "--disable-sync",
        "--metrics-recording-only",
        "--no-proxy-server",
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--hide-scrollbars",
        "--user-data-dir=" + profile.string(),
        "--window-size=" + std::to_string(options.width) + "," + std::to_string(options.height),
    };
    std::string domFile = (profile / "dom.html").string();
    std::vector<std::string> dump = common;
    dump.push_back("--dump-dom");
    dump.push_back(url);
    if (Run(dump, domFile, options.timeoutSeconds, run.error)) {
        std::ifstream in(domFile);
        std::stringstream text;
        text << in.rdbuf();
        run.dom = text.str();
        // A clean exit with no output still counts as a failure.
        run.ok = !run.dom.empty();
        if (!run.ok) run.error = "chromium printed no DOM";
    }
    // The page is loaded afresh here with its own time limit, so a call with a screenshot can take
    // up to twice timeoutSeconds, 90 s by default.
    if (run.ok && !options.screenshot.empty()) {
        std::vector<std::string> shot = common;
        shot.push_back("--screenshot=" + options.screenshot);
        shot.push_back(url);
        run.ok = Run(shot, (profile / "shot.log").string(), options.timeoutSeconds, run.error) &&
                 fs::exists(options.screenshot);
        if (!run.ok && run.error.empty()) run.error = "chromium wrote no screenshot";
    }
    // With an error code remove_all does not throw, so trouble in clearing up leaves the result as
    // it is.
    std::error_code ec;
    fs::remove_all(profile, ec);
    return run;
}

}  // namespace nebrix::testing
