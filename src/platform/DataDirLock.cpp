/*
 * Keeps one flock per process as an open descriptor in a mutex-guarded static; the kernel drops
 * the lock when that descriptor closes. Acquire opens the lock file, tries the lock and only then
 * replaces what was held, while Release closes it. A process that ends without calling Release
 * gives the lock up too.
 */
#include "platform/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nebrix::platform {
namespace {

struct Held {
    std::mutex mutex;
    int fd = -1;
    std::string dir;
};

Held& State() {
    static Held held;
    return held;
}

}  // namespace

DataDirLock::Answer DataDirLock::Acquire(const std::string& dir) {
    Held& h = State();
    std::lock_guard lock(h.mutex);
    if (h.fd >= 0 && h.dir == dir) return {Outcome::Held, {}};
    const std::string path = (std::filesystem::path(dir) / "nebrix.lock").string();
    // No O_TRUNC and no following a planted link: the file only carries the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file we may only read still carries a lock.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {Outcome::Failed, "cannot make the lock file " + path + ": " + std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may change errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return {Outcome::AlreadyRunning,
                    "Solitaire Nebrix is already running with the data dir " + dir};
        return {Outcome::Failed, "cannot lock " + path + ": " + std::strerror(err)};
    }
    // The former dir is let go only now, so a failed Acquire leaves the earlier lock in place.
    if (h.fd >= 0) ::close(h.fd);
    h.fd = fd;
    h.dir = dir;
    return {Outcome::Held, {}};
}

void DataDirLock::Release() {
    Held& h = State();
    std::lock_guard lock(h.mutex);
    if (h.fd >= 0) ::close(h.fd);
    h.fd = -1;
    h.dir.clear();
}

}  // namespace nebrix::platform
