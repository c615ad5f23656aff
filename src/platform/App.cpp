/*
 * Records and opens links through the desktop's launcher, and picks and creates the folder for the
 * game's data. Link opening depends on a process-wide switch that starts off, so until
 * SetOpenUrls(true) a link is only recorded. Folder lookup runs from the most explicit source to
 * the home directory.
 */
#include "platform/App.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Debug.h"
#include "platform/EventLog.h"

extern char** environ;

namespace nebrix::platform {
namespace {

std::atomic<bool> gOpenUrls{false};

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::string HomeDir() {
    if (auto home = Env("HOME")) return *home;
    passwd pw{};
    passwd* found = nullptr;
    char buf[4096];
    // The found entry's strings live in buf, so the path is copied into the returned string before
    // buf goes away.
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

}  // namespace

void App::SetOpenUrls(bool on) {
    gOpenUrls = on;
}

void App::OpenURL(std::string url) {
    nlohmann::ordered_json e;
    e["type"] = "url";
    e["url"] = url;
    EventLog::Record(e);
    if (!gOpenUrls) return;
    if (url.empty() || url[0] == '-') {
        Debug::LogWarning("refusing to open a URL that a launcher would read as an option");
        return;
    }
    char* argv[] = {const_cast<char*>("xdg-open"), url.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is built from rc and not from
    // errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::LogWarning(std::string("cannot start xdg-open: ") + std::strerror(rc));
        return;
    }
    // An exited child stays a zombie until it is waited for; a signal can interrupt waitpid, hence
    // the retry on EINTR.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

Result<std::string> App::ResolveDataDir(std::optional<std::string> flag) {
    std::string dir;
    if (flag && !flag->empty()) {
        dir = *flag;
    } else if (auto env = Env("NEBRIX_DATA_DIR")) {
        dir = *env;
    } else if (auto xdg = Env("XDG_DATA_HOME")) {
        // Only the shared locations get a subfolder: XDG_DATA_HOME=/data gives
        // /data/solitaire-nebrix, while the flag and NEBRIX_DATA_DIR are used as given.
        dir = *xdg + "/solitaire-nebrix";
    } else {
        dir = HomeDir() + "/.local/share/solitaire-nebrix";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        return Result<std::string>::Fail("cannot create data dir " + dir + ": " + ec.message());
    return dir;
}

}  // namespace nebrix::platform
