#include "platform/Prefs.h"

#include <climits>
#include <map>
#include <mutex>

#include <sqlite3.h>

#include "platform/Debug.h"

namespace nebrix::platform {
namespace {

enum Stmt { kHas, kGetInt, kGetText, kSetInt, kSetText, kDelete, kDeleteAll, kStmtCount };

const char* const kSql[kStmtCount] = {
    "SELECT 1 FROM prefs WHERE key = ?1",
    "SELECT int_value FROM prefs WHERE key = ?1",
    "SELECT text_value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// An int or a text, as a stored row holds one of the two.
struct MemoryValue {
    bool isInt = false;
    int intValue = 0;
    std::string text;
};

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmts[kStmtCount] = {};
    // The in-memory store is a plain map: tests and the simulator save on every play.
    bool memory = false;
    std::map<std::string, MemoryValue, std::less<>> values;

    bool open() const { return db || memory; }

    void CloseLocked() {
        memory = false;
        values.clear();
        for (auto*& s : stmts) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

Store& S() {
    static Store store;
    return store;
}

std::string DbError(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// Opens `target` into the store; on failure the store stays closed.
Status OpenLocked(Store& s, const std::string& target) {
    s.CloseLocked();
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(target.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Status st = Status::Fail(DbError(db, "cannot open preferences"));
        sqlite3_close_v2(db);
        return st;
    }
    sqlite3_busy_timeout(db, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value "
        "TEXT)";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Status st = Status::Fail(DbError(db, "cannot set up preferences"));
        sqlite3_close_v2(db);
        return st;
    }
    // A damaged page may only show when read; find it now rather than mid-game.
    sqlite3_stmt* check = nullptr;
    bool healthy =
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        sqlite3_close_v2(db);
        return Status::Fail("preferences file is damaged: " + target);
    }
    s.db = db;
    for (int i = 0; i < kStmtCount; ++i) {
        if (sqlite3_prepare_v3(db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &s.stmts[i], nullptr) !=
            SQLITE_OK) {
            Status st = Status::Fail(DbError(db, "cannot prepare preferences"));
            s.CloseLocked();
            return st;
        }
    }
    return Status::Ok();
}

// Resets a cached statement on scope exit so it never holds a read lock between calls.
class Bound {
public:
    Bound(sqlite3_stmt* stmt, std::string_view key) : stmt_(stmt) {
        // An empty view may carry a null pointer, which SQLite would bind as NULL.
        sqlite3_bind_text(stmt_, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
    }
    ~Bound() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

Status Run(Store& s, sqlite3_stmt* stmt, const char* what) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return Status::Ok();
    std::string message = DbError(s.db, what);
    Debug::LogError(message);
    return Status::Fail(message);
}

Status Closed(const char* what) {
    std::string message = std::string(what) + ": preferences are not open";
    Debug::LogError(message);
    return Status::Fail(message);
}

}  // namespace

Status Prefs::OpenFile(const std::string& path) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return OpenLocked(s, path);
}

void Prefs::OpenInMemory() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
    s.memory = true;
}

void Prefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.CloseLocked();
}

bool Prefs::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.open();
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) return s.values.find(key) != s.values.end();
    if (!s.db) return false;
    Bound b(s.stmts[kHas], key);
    return sqlite3_step(b.get()) == SQLITE_ROW;
}

int Prefs::GetInt(std::string_view key, int def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) {
        auto it = s.values.find(key);
        return it != s.values.end() && it->second.isInt ? it->second.intValue : def;
    }
    if (!s.db) return def;
    Bound b(s.stmts[kGetInt], key);
    if (sqlite3_step(b.get()) != SQLITE_ROW) return def;
    if (sqlite3_column_type(b.get(), 0) != SQLITE_INTEGER) return def;
    sqlite3_int64 v = sqlite3_column_int64(b.get(), 0);
    if (v < INT_MIN || v > INT_MAX) return def;
    return static_cast<int>(v);
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) {
        auto it = s.values.find(key);
        return it != s.values.end() && !it->second.isInt ? it->second.text : std::string(def);
    }
    if (!s.db) return std::string(def);
    Bound b(s.stmts[kGetText], key);
    if (sqlite3_step(b.get()) != SQLITE_ROW) return std::string(def);
    if (sqlite3_column_type(b.get(), 0) != SQLITE_TEXT) return std::string(def);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(b.get(), 0));
    int bytes = sqlite3_column_bytes(b.get(), 0);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

Status Prefs::SetInt(std::string_view key, int value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) {
        auto& v = s.values[std::string(key)];
        v.isInt = true;
        v.intValue = value;
        v.text.clear();
        return Status::Ok();
    }
    if (!s.db) return Closed("SetInt");
    Bound b(s.stmts[kSetInt], key);
    sqlite3_bind_int64(b.get(), 2, value);
    return Run(s, b.get(), "SetInt");
}

Status Prefs::SetString(std::string_view key, std::string_view value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) {
        auto it = s.values.find(key);
        if (it == s.values.end()) it = s.values.emplace(std::string(key), MemoryValue{}).first;
        it->second.isInt = false;
        it->second.text.assign(value);
        return Status::Ok();
    }
    if (!s.db) return Closed("SetString");
    Bound b(s.stmts[kSetText], key);
    sqlite3_bind_text(b.get(), 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    return Run(s, b.get(), "SetString");
}

Status Prefs::DeleteKey(std::string_view key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) {
        if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
        return Status::Ok();
    }
    if (!s.db) return Closed("DeleteKey");
    Bound b(s.stmts[kDelete], key);
    return Run(s, b.get(), "DeleteKey");
}

Status Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.memory) {
        s.values.clear();
        return Status::Ok();
    }
    if (!s.db) return Closed("DeleteAll");
    sqlite3_stmt* stmt = s.stmts[kDeleteAll];
    Status st = Run(s, stmt, "DeleteAll");
    sqlite3_reset(stmt);
    return st;
}

}  // namespace nebrix::platform
