/*
 * Saves preference rows to SQLite from one background thread. Open checks and reads the file on
 * the caller's thread, then the constructor starts Run, and from there the connection belongs to
 * that thread until the destructor has joined it. Put, Erase and EraseAll merge into pending_
 * under mutex_; Run takes the whole batch, writes it with the lock released, and on failure merges
 * it back. Health changes go through SetHealth, which bumps a process-wide counter that Prefs
 * compares to notice them.
 */
#include "platform/PrefsWriter.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include <sqlite3.h>

namespace nebrix::platform {
namespace {

using std::chrono::milliseconds;

// The writer waits this long for another program's lock before it pauses and retries; at start
// a longer wait is fine, nothing is drawn yet.
constexpr int kWriteBusyMs = 250;
constexpr int kOpenBusyMs = 2000;
constexpr milliseconds kFirstPause{100};
constexpr milliseconds kLongestPause{4000};
constexpr double kCloseFlushSeconds = 3;

struct Injected {
    std::mutex mutex;
    std::optional<std::string> error;
};

Injected& Injection() {
    static Injected injected;
    return injected;
}

std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Names the cause the way a player can act on it.
std::string OpenError(const std::string& path, int rc, sqlite3* db) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xFF is 5, SQLITE_BUSY.
    int code = rc & 0xFF;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        return "the save file is damaged: " + path + " (" + Message(db) + ")";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return "the save file is in use by another program: " + path;
    return "cannot open the save file " + path + ": " + Message(db);
}

std::string Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return Message(db);
}

// Reads the store's rows, checking every page on the way: a damaged page may only show when read.
int CheckAndRead(sqlite3* db, PrefsRows& rows) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // The first row of quick_check is "ok" or the first problem found, so one step is enough to
    // decide.
    bool healthy =
        rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    if (!healthy) return SQLITE_CORRUPT;

    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value "
        "TEXT)";
    if ((rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return rc;

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        // The blob pointer with its byte count keeps a key with an embedded zero byte whole. The
        // pointer is null for a zero-length key, hence the test.
        const auto* key = static_cast<const char*>(sqlite3_column_blob(all, 0));
        std::string k = key ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(all, 0)))
                            : std::string();
        PrefsValue v;
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            // For example, 3000000000 does not fit an int: the row is kept with kind Null, so
            // HasKey finds it while GetInt gives the default.
            sqlite3_int64 n = sqlite3_column_int64(all, 1);
            // Someone else's out-of-range integer reads as no value, as it always did.
            if (n >= INT_MIN && n <= INT_MAX) {
                v.kind = PrefsValue::Kind::Int;
                v.intValue = static_cast<int>(n);
            }
        } else if (sqlite3_column_type(all, 2) == SQLITE_TEXT) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(all, 2));
            v.kind = PrefsValue::Kind::Text;
            if (text) v.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(all, 2)));
        }
        rows.insert_or_assign(std::move(k), std::move(v));
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// Starts at 1 and outlives each store, so a reopened store does not repeat an earlier generation.
std::atomic<uint64_t>& SaveGenerationCounter() {
    static std::atomic<uint64_t> generation{1};
    return generation;
}

Result<std::unique_ptr<PrefsWriter>> PrefsWriter::Open(const std::string& path, PrefsRows& rows) {
    using R = Result<std::unique_ptr<PrefsWriter>>;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it supplies the message and
        // must still be closed.
        std::string error = OpenError(path, rc, db);
        sqlite3_close_v2(db);
        return R::Fail(error);
    }
    sqlite3_busy_timeout(db, kOpenBusyMs);
    rows.clear();
    // Nothing is written before the whole file has been read back as sound.
    if ((rc = CheckAndRead(db, rows)) != SQLITE_OK) {
        std::string error = OpenError(path, rc, db);
        sqlite3_close_v2(db);
        rows.clear();
        return R::Fail(error);
    }
    sqlite3_busy_timeout(db, kWriteBusyMs);
    return R(std::unique_ptr<PrefsWriter>(new PrefsWriter(db)));
}

// The thread starts in the body, once every member it uses is initialised.
PrefsWriter::PrefsWriter(sqlite3* db) : db_(db) {
    thread_ = std::thread([this] { Run(); });
}

// The order matters: flush while the thread still runs, stop it, join it, and only then close the
// connection it uses. Once stop_ is set Run starts no further batch, though one already being
// written finishes.
PrefsWriter::~PrefsWriter() {
    (void)Flush(kCloseFlushSeconds);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    thread_.join();
    sqlite3_close_v2(db_);
}

void PrefsWriter::InjectFailure(std::optional<std::string> error) {
    std::lock_guard lock(Injection().mutex);
    Injection().error = std::move(error);
}

// Called with mutex_ held. Failing is left as it is, since queuing more does not mean the file
// accepts writes again; only a successful Write clears it.
void PrefsWriter::Notify() {
    if (state_ == SaveState::Saved) SetHealth(SaveState::Pending, {});
    work_.notify_one();
}

void PrefsWriter::Put(std::string_view key, const PrefsValue& value) {
    std::lock_guard lock(mutex_);
    pending_.changes.insert_or_assign(std::string(key), value);
    Notify();
}

void PrefsWriter::Erase(std::string_view key) {
    std::lock_guard lock(mutex_);
    pending_.changes.insert_or_assign(std::string(key), std::nullopt);
    Notify();
}

void PrefsWriter::EraseAll() {
    std::lock_guard lock(mutex_);
    // Changes queued earlier are dropped because the erase covers them; those queued afterwards
    // join this batch and are written after the DELETE.
    pending_ = Batch{};
    pending_.eraseAll = true;
    Notify();
}

Status PrefsWriter::Flush(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    // Cuts short the pause after a failure. If a write is running the flag stays set, so should
    // that write fail, it is retried at once.
    retryNow_ = true;
    work_.notify_one();
    auto timeout = std::chrono::duration<double>(std::max(0.0, timeoutSeconds));
    // Checking writing_ as well is needed because Run empties pending_ before it writes: an empty
    // queue alone does not mean the rows are in the file.
    bool done = idle_.wait_for(lock, timeout, [this] { return pending_.empty() && !writing_; });
    if (done && state_ != SaveState::Failing) return Status::Ok();
    return Status::Fail("not saved: " +
                        (reason_.empty() ? std::string("the disk is still busy") : reason_));
}

SaveStatus PrefsWriter::Health() const {
    std::lock_guard lock(mutex_);
    return SaveStatus{state_, reason_, SaveGenerationCounter().load(),
                      failedOnce_ && state_ != SaveState::Failing};
}

bool PrefsWriter::Failing() const {
    std::lock_guard lock(mutex_);
    return state_ == SaveState::Failing;
}

// Called with mutex_ held. The same failure repeated on a retry changes nothing here, so the
// counter stays put and Prefs logs it once.
void PrefsWriter::SetHealth(SaveState state, std::string reason) {
    if (state == state_ && reason == reason_) return;
    if (state == SaveState::Failing) failedOnce_ = true;
    state_ = state;
    reason_ = std::move(reason);
    ++SaveGenerationCounter();
}

void PrefsWriter::Run() {
    std::unique_lock lock(mutex_);
    milliseconds pause{0};
    for (;;) {
        // During a pause new changes do not start a write; only Flush or the destructor ends the
        // wait early. A failing disk is therefore not tried again at every Put.
        if (pause.count() > 0)
            work_.wait_for(lock, pause, [this] { return stop_ || retryNow_; });
        else
            work_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (stop_) return;
        retryNow_ = false;
        if (pending_.empty()) {
            pause = milliseconds{0};
            continue;
        }
        Batch batch = std::move(pending_);
        // Moving leaves the eraseAll flag as it was and the map unspecified, so the queue is
        // replaced outright.
        pending_ = Batch{};
        writing_ = true;
        lock.unlock();
        std::string error = Write(batch);
        lock.lock();
        writing_ = false;
        if (error.empty()) {
            pause = milliseconds{0};
            SetHealth(pending_.empty() ? SaveState::Saved : SaveState::Pending, {});
        } else {
            // Back in the queue, under whatever changed meanwhile: the newest value still wins.
            if (!pending_.eraseAll) {
                pending_.eraseAll = batch.eraseAll;
                // Say the batch holds coins=5 and a Put queued coins=6 during the write:
                // try_emplace keeps the 6 and adds back only keys that are absent. If an EraseAll
                // came meanwhile, the old batch is dropped altogether.
                for (auto& [key, value] : batch.changes)
                    pending_.changes.try_emplace(key, std::move(value));
            }
            // Failures in a row pause for 100, 200, 400, 800, 1600, 3200 and then 4000 ms, where
            // doubling to 6400 is capped.
            pause = pause.count() == 0 ? kFirstPause : std::min(pause * 2, kLongestPause);
            SetHealth(SaveState::Failing, std::move(error));
        }
        idle_.notify_all();
    }
}

std::string PrefsWriter::Write(const Batch& batch) {
    {
        std::lock_guard lock(Injection().mutex);
        if (Injection().error) return *Injection().error;
    }
    // IMMEDIATE asks for the write lock now, so another program's lock is met here, before any row
    // is touched.
    if (std::string e = Exec(db_, "BEGIN IMMEDIATE"); !e.empty()) return e;
    std::string error;
    // Runs before the changes below, so that keys set after an EraseAll survive it.
    if (batch.eraseAll) error = Exec(db_, "DELETE FROM prefs");
    sqlite3_stmt* setInt = nullptr;
    sqlite3_stmt* setText = nullptr;
    sqlite3_stmt* erase = nullptr;
    if (error.empty() &&
        (sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                            "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
                            "text_value = NULL",
                            -1, &setInt, nullptr) != SQLITE_OK ||
         sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET int_value = NULL, "
                            "text_value = excluded.text_value",
                            -1, &setText, nullptr) != SQLITE_OK ||
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) !=
             SQLITE_OK))
        error = Message(db_);
    // SQLITE_STATIC makes SQLite read the strings in place, which works because batch stays
    // unchanged until the loop ends.
    for (auto it = batch.changes.begin(); error.empty() && it != batch.changes.end(); ++it) {
        const std::optional<PrefsValue>& v = it->second;
        sqlite3_stmt* stmt = !v ? erase : v->kind == PrefsValue::Kind::Int ? setInt : setText;
        // An empty text may carry a null pointer, which SQLite would bind as NULL.
        sqlite3_bind_text(stmt, 1, it->first.empty() ? "" : it->first.data(),
                          static_cast<int>(it->first.size()), SQLITE_STATIC);
        if (v && v->kind == PrefsValue::Kind::Int) sqlite3_bind_int64(stmt, 2, v->intValue);
        if (v && v->kind != PrefsValue::Kind::Int)
            sqlite3_bind_text(stmt, 2, v->text.empty() ? "" : v->text.data(),
                              static_cast<int>(v->text.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) error = Message(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_finalize(setInt);
    sqlite3_finalize(setText);
    sqlite3_finalize(erase);
    if (error.empty()) error = Exec(db_, "COMMIT");
    // A failed commit is rolled back whole: the file keeps the last good commit.
    if (!error.empty() && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return error;
}

}  // namespace nebrix::platform
