/*
 * Keeps a list of channels and notifications in one JSON file that more than one process may
 * change. Read and Update first take a lock on a second file beside it, then load the text through
 * ReadUnlocked, which caps its size and passes it to FromJson. Update goes on to run the caller's
 * change on the loaded copy, turns the result into text with ToJson and puts it in place with
 * WriteAtomically. The lock is held until that write has ended, so no other Update can slip in
 * between the load and the save.
 */
#include "platform/services/ScheduleFile.h"

#include "platform/BoundedInput.h"
#include "platform/Debug.h"
#include "platform/StoredTime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace nebrix::platform {

namespace {

using nlohmann::json;
using Channel = LocalNotifications::Channel;
using Scheduled = LocalNotifications::Scheduled;

// Reads errno when called, so it must come straight after the failing call: a close or unlink in
// between could overwrite the cause.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Held for the life of the object; an empty error means it is held.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        // The lock needs a file of its own because each save renames a new file over the schedule;
        // a lock on the replaced file would not hold back a process that opens the new one.
        // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            error_ = Errno("cannot open the lock " + path);
            return;
        }
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::duration<double>(ScheduleFile::kLockSeconds);
        // Polls instead of blocking so that the wait can end. The first try comes before the
        // deadline check, so a free lock is taken at once; a busy one is tried again about every
        // 10 ms until 5 seconds have passed.
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                error_ = Errno("cannot lock " + path);
                return;
            }
            if (std::chrono::steady_clock::now() >= until) {
                error_ = path + " stays locked by another process";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
    }
    // A copy would close the same descriptor a second time.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

std::optional<std::string> Str(const json& o, const char* key) {
    // The contains test must come first: on a const json, operator[] with an absent key is
    // undefined behaviour.
    if (!o.contains(key) || !o[key].is_string()) return std::nullopt;
    return o[key].get<std::string>();
}

Result<ScheduleFile::Doc> ReadUnlocked(const std::string& path) {
    bool missing = false;
    auto text = BoundedInput::ReadFile(path, ScheduleFile::kMaxBytes, &missing);
    if (!text) {
        if (missing) return ScheduleFile::Doc{};
        return Result<ScheduleFile::Doc>::Fail(text.error());
    }
    return ScheduleFile::FromJson(text.value());
}

Status WriteAtomically(const std::string& path, const std::string& content) {
    // The name is fixed, which works because Update calls this with the lock held. O_TRUNC drops
    // whatever an interrupted save left there.
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Status::Fail(Errno("cannot write " + tmp));
    size_t done = 0;
    while (done < content.size()) {
        // A write may take only part of the data. With 10 bytes to go and 4 accepted, done becomes
        // 4 and the next call offers the remaining 6.
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Status s = Status::Fail(Errno("cannot write " + tmp));
            ::close(fd);
            ::unlink(tmp.c_str());
            return s;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Status s = Status::Fail(Errno("cannot sync " + tmp));
        ::unlink(tmp.c_str());
        return s;
    }
    // The content has been synced by now, so the schedule's name never points at text that is
    // still on its way to the disk.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Status s = Status::Fail(Errno("cannot replace " + path));
        ::unlink(tmp.c_str());
        return s;
    }
    // The rename itself is kept once the directory is synced.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so "." is opened instead. Failure to open or sync the
    // directory is not reported, since the new schedule is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Status::Ok();
}

}  // namespace

std::string ScheduleFile::ToJson(const Doc& doc) {
    // The ordered type keeps the keys in the order they are added; plain json would sort them.
    nlohmann::ordered_json out;
    out["channels"] = nlohmann::ordered_json::array();
    for (const Channel& c : doc.channels)
        out["channels"].push_back({{"id", c.id},
                                   {"name", c.name},
                                   {"description", c.description},
                                   {"importance", static_cast<int>(c.importance)}});
    out["notifications"] = nlohmann::ordered_json::array();
    for (const Scheduled& s : doc.notifications) {
        const auto& n = s.notification;
        out["notifications"].push_back({{"id", s.id},
                                        {"channel", s.channelId},
                                        {"title", n.title},
                                        {"text", n.text},
                                        {"smallIcon", n.smallIcon},
                                        {"largeIcon", n.largeIcon},
                                        {"fireTime", StoredTime::ToText(n.fireTime)},
                                        {"fireTimeLocal", n.fireTime.ToIso()}});
    }
    return out.dump(1) + "\n";
}

Result<ScheduleFile::Doc> ScheduleFile::FromJson(std::string_view text) {
    if (Status nesting = BoundedInput::CheckNesting(text); !nesting)
        return Result<Doc>::Fail(nesting.error());
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object
    // and so fails the check below.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("channels") || !doc["channels"].is_array() ||
        !doc.contains("notifications") || !doc["notifications"].is_array())
        return Result<Doc>::Fail("not a schedule of notifications");
    Doc out;
    for (const json& c : doc["channels"]) {
        if (!c.is_object()) continue;
        auto id = Str(c, "id"), name = Str(c, "name"), description = Str(c, "description");
        if (!id || !name || !description || !c.contains("importance") ||
            !c["importance"].is_number_integer())
            continue;
        const int importance = c["importance"].get<int>();
        // Checked before the cast, so only 0 to 5 become an Importance; an entry with 6 is
        // dropped. Because Update writes back what was read, a dropped entry is gone from the file
        // after the next change.
        if (importance < 0 || importance > 5) continue;
        out.channels.push_back(
            {*id, *name, *description, static_cast<LocalNotifications::Importance>(importance)});
    }
    for (const json& e : doc["notifications"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
        auto channel = Str(e, "channel"), title = Str(e, "title"), body = Str(e, "text"),
             small = Str(e, "smallIcon"), large = Str(e, "largeIcon"), fire = Str(e, "fireTime");
        if (!channel || !title || !body || !small || !large || !fire) continue;
        // Only the stored time text counts here; fireTimeLocal is not read, so editing it by hand
        // changes nothing.
        auto at = StoredTime::FromText(*fire);
        if (!at) continue;
        out.notifications.push_back(
            {e["id"].get<int>(), *channel, {*title, *body, *small, *large, *at}});
    }
    return out;
}

Result<ScheduleFile::Doc> ScheduleFile::Read() const {
    FileLock lock(path_ + ".lock");
    if (!lock.error().empty()) return Result<Doc>::Fail(lock.error());
    return ReadUnlocked(path_);
}

Status ScheduleFile::Update(const std::function<void(Doc&)>& change) const {
    // The lock is still held while change runs. Calling Read or Update for the same path from
    // inside it would open the lock file anew, wait out the 5 seconds and fail.
    FileLock lock(path_ + ".lock");
    if (!lock.error().empty()) return Status::Fail(lock.error());
    Result<Doc> doc = ReadUnlocked(path_);
    if (!doc) {
        // Kept for a look, never trusted again: the next schedule starts empty.
        const std::string aside = path_ + ".bad";
        Debug::LogWarning("notification schedule " + path_ + " (" + doc.error() +
                          ") is set aside as " + aside);
        std::error_code ec;
        // The error code overload reports failure without throwing. Whether or not the file could
        // be moved, the change goes on from an empty schedule.
        std::filesystem::rename(path_, aside, ec);
        doc = Doc{};
    }
    change(doc.value());
    return WriteAtomically(path_, ToJson(doc.value()));
}

}  // namespace nebrix::platform
