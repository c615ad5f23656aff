/*
 * Answers questions about the machine and the install from one process-wide state object. The
 * install id is settled on the first request: a valid one stored in the data directory wins,
 * otherwise a new one is drawn and saved. The directory should be set before the id is first asked
 * for, or callers get an id that is not the stored one. Reachability is a plain stored value,
 * while model and system facts are read afresh on each call.
 */
#include "platform/Device.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/BoundedInput.h"
#include "platform/Debug.h"

#ifndef NEBRIX_VERSION
#define NEBRIX_VERSION "0.0.0"
#endif

namespace nebrix::platform {
namespace {

// The mutex covers dataDir and id. Reachability is atomic instead, so reading it does not wait for
// file work done under the mutex.
struct DeviceState {
    std::mutex mutex;
    std::string dataDir;
    std::string id;
    std::atomic<Reachability> reachability{Reachability::ReachableViaLocalAreaNetwork};
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Uppercase digits fail too, as does the empty string that ReadFirstLine gives for an unreadable
// file.
bool IsValidId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewId() {
    // The game's own seeded engine would hand every seeded run the same id.
    std::random_device device;
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Four words of eight digits make the 32 that IsValidId wants. The lowest digit comes
        // first: 0x1234abcd becomes "dcba4321".
        uint32_t word = device();
        for (int k = 0; k < 8; ++k) id.push_back(kHex[(word >> (k * 4)) & 0xF]);
    }
    return id;
}

std::string ReadFirstLine(const std::string& path) {
    // The id file is a line of hex; anything larger or stranger is not ours.
    Result<std::string> text = BoundedInput::ReadFile(path, 4096);
    if (!text) return {};
    // Without a newline, find gives npos and substr keeps the whole text.
    std::string line = text.value().substr(0, text.value().find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp." + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure, so a cut-off id is not renamed into place.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands before "&& ok" so that it runs even after a failure; the same order below
    // keeps the descriptor from leaking.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace

void Device::SetDataDir(const std::string& dir) {
    DeviceState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataDir = dir;
    // Forgetting the cached id makes the next request look in the new directory.
    s.id.clear();
}

std::string Device::UniqueIdentifier() {
    DeviceState& s = State();
    // Held through the file work, so two threads asking first cannot draw different ids.
    std::lock_guard lock(s.mutex);
    if (!s.id.empty()) return s.id;
    if (s.dataDir.empty()) {
        s.id = NewId();
        return s.id;
    }
    std::string path = s.dataDir + "/device-id";
    std::string stored = ReadFirstLine(path);
    if (IsValidId(stored)) {
        s.id = stored;
        return s.id;
    }
    s.id = NewId();
    // If saving fails, the id still holds for this process, but the next run will draw another.
    if (!WriteAtomically(path, s.id + "\n"))
        Debug::LogWarning("cannot save the device id in " + path);
    return s.id;
}

std::string Device::Model() {
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "unknown";
}

std::string Device::SystemDescription() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    std::ostringstream out;
    out << u.sysname << ' ' << u.release << ' ' << u.machine;
    return out.str();
}

Reachability Device::InternetReachability() {
    return State().reachability.load();
}

void Device::SetInternetReachability(Reachability reachability) {
    State().reachability.store(reachability);
}

std::string Device::AppVersion() {
    return NEBRIX_VERSION;
}

std::string Device::AppIdentifier() {
    return "com.nebrix.solitaire";
}

}  // namespace nebrix::platform
