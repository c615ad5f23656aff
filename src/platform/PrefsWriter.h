// PrefsWriter: the file side of Prefs. Opens and checks the SQLite file, reads its rows once,
// then owns the connection on one background thread that writes what Prefs hands it.
//
// Contract:
// - Open never writes to a file it finds damaged, unreadable or held by another program.
// - Put, Erase and EraseAll only queue (newest value of a key wins) and return at once.
// - A batch is one transaction; a failed one goes back in the queue under any newer change and is
//   retried after a pause that grows to a few seconds.
// - The destructor flushes for a bounded time, then stops the thread; what is still pending then
//   is lost (Prefs::Close logs it).
// Internal to platform/: the game talks to Prefs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Prefs.h"
#include "platform/Result.h"

struct sqlite3;

namespace nebrix::platform {

// A stored row holds an integer, a text, or (written by someone else) neither.
struct PrefsValue {
    enum class Kind { Int, Text, Null };
    Kind kind = Kind::Null;
    int intValue = 0;
    std::string text;
};

using PrefsRows = std::map<std::string, PrefsValue, std::less<>>;

// Bumped whenever what GetSaveStatus answers may have changed.
std::atomic<uint64_t>& SaveGenerationCounter();

class PrefsWriter {
public:
    static Result<std::unique_ptr<PrefsWriter>> Open(const std::string& path, PrefsRows& rows);
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    void Put(std::string_view key, const PrefsValue& value);
    void Erase(std::string_view key);
    void EraseAll();

    Status Flush(double timeoutSeconds);
    SaveStatus Health() const;
    bool Failing() const;

    static void InjectFailure(std::optional<std::string> error);

private:
    explicit PrefsWriter(sqlite3* db);

    struct Batch {
        bool eraseAll = false;
        std::map<std::string, std::optional<PrefsValue>, std::less<>> changes;  // nullopt: erase
        bool empty() const { return !eraseAll && changes.empty(); }
    };

    void Run();
    std::string Write(const Batch& batch);  // empty on success
    void SetHealth(SaveState state, std::string reason);
    void Notify();

    sqlite3* db_;
    mutable std::mutex mutex_;
    std::condition_variable work_, idle_;
    Batch pending_;
    bool writing_ = false;
    bool retryNow_ = false;
    bool stop_ = false;
    SaveState state_ = SaveState::Saved;
    bool failedOnce_ = false;
    std::string reason_;
    std::thread thread_;
};

}  // namespace nebrix::platform
