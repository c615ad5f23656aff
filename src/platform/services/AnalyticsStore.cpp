/*
 * Queues named events with their local time in a SQLite file, or in a vector while no file is
 * open; a null db selects the vector. Pending reads the oldest unsent events without removing
 * them, and MarkSent later settles everything up to an id, by flagging rows in the file or erasing
 * from the vector. A file keeps its queue name across runs, while OpenInMemory makes a new one.
 */
#include "platform/services/AnalyticsStore.h"

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Debug.h"

#include <sqlite3.h>

#include <random>

namespace nebrix::platform {

namespace {
// 128 random bits as hex: unique enough to name one install's queue.
std::string NewSource() {
    std::random_device device;
    std::string out;
    static const char* kHex = "0123456789abcdef";
    // Each digit keeps four bits of a random value, and 32 digits of four bits give the 128.
    for (int i = 0; i < 32; ++i) out += kHex[device() % 16];
    return out;
}
}  // namespace

struct AnalyticsStore::Impl {
    sqlite3* db = nullptr;
    std::vector<Event> memory;  // used while no file is open
    int64_t memoryNextId = 1;
    std::string source;

    // Open and OpenInMemory both begin here, so events held in the vector are discarded and its
    // ids restart at 1.
    void Close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        memory.clear();
        memoryNextId = 1;
    }
};

AnalyticsStore::AnalyticsStore() : impl_(std::make_unique<Impl>()) {}

AnalyticsStore::~AnalyticsStore() {
    impl_->Close();
}

Status AnalyticsStore::Open(const std::string& path) {
    impl_->Close();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. Its message is copied before
        // the handle that holds it is closed.
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return Status::Fail("cannot open analytics store " + path + ": " + error);
    }
    sqlite3_busy_timeout(db, 2000);
    // id aliases SQLite's rowid, so an insert that omits it gets one more than the largest id
    // present. Sent rows are flagged rather than deleted, which keeps ids from being reused under
    // the same queue name.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS analytics_events(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
        " local_time TEXT NOT NULL, sent INTEGER NOT NULL DEFAULT 0)";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string error = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return Status::Fail("cannot set up analytics store " + path + ": " + error);
    }
    impl_->db = db;
    // This fresh name stands unless the file already holds one; then the stored name replaces it.
    std::string source = NewSource();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS analytics_source(id TEXT NOT NULL)", nullptr,
                     nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT id FROM analytics_source LIMIT 1", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        source = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
        // stmt is null or holds the finished SELECT here; sqlite3_finalize accepts both, and it
        // must run before the pointer is reused.
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT INTO analytics_source(id) VALUES(?)", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, source.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                Debug::LogWarning("analytics store: the queue id could not be kept");
        }
    }
    sqlite3_finalize(stmt);
    impl_->source = source;
    return Status::Ok();
}

void AnalyticsStore::OpenInMemory() {
    impl_->Close();
    impl_->source = NewSource();
}

const std::string& AnalyticsStore::Source() const {
    // Covers a store on which neither open method has set a name, so the name is made on first use
    // and then stays the same.
    if (impl_->source.empty()) impl_->source = NewSource();
    return impl_->source;
}

void AnalyticsStore::LogEvent(std::string_view name) {
    const std::string when = Clock::Now().ToIso();
    if (!impl_->db) {
        impl_->memory.push_back({impl_->memoryNextId++, std::string(name), when});
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "INSERT INTO analytics_events(name, local_time) VALUES(?, ?)";
    bool ok = sqlite3_prepare_v2(impl_->db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        // The length is passed because a string_view need not end in a null character.
        sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, when.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!ok)
        Debug::LogWarning("analytics event dropped: " + std::string(sqlite3_errmsg(impl_->db)));
    sqlite3_finalize(stmt);
}

std::vector<AnalyticsStore::Event> AnalyticsStore::Pending(size_t limit) const {
    if (!impl_->db) {
        // A limit of 0 means no limit, here and in the query below.
        if (limit == 0 || limit >= impl_->memory.size()) return impl_->memory;
        return {impl_->memory.begin(), impl_->memory.begin() + static_cast<long>(limit)};
    }
    std::vector<Event> out;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT id, name, local_time FROM analytics_events WHERE sent = 0 ORDER BY id LIMIT ?";
    if (sqlite3_prepare_v2(impl_->db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLite treats a negative LIMIT as unlimited, hence -1 for 0.
        sqlite3_bind_int64(stmt, 1, limit == 0 ? -1 : static_cast<sqlite3_int64>(limit));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Event e;
            e.id = sqlite3_column_int64(stmt, 0);
            e.name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            e.localTime = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            out.push_back(std::move(e));
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

Status AnalyticsStore::MarkSent(int64_t upTo) {
    if (!impl_->db) {
        std::erase_if(impl_->memory, [upTo](const Event& e) { return e.id <= upTo; });
        return Status::Ok();
    }
    sqlite3_stmt* stmt = nullptr;
    // With ids 4, 5 and 6 waiting, upTo = 5 leaves 6 pending. Rows sent earlier match again and
    // keep the same flag.
    bool ok = sqlite3_prepare_v2(impl_->db, "UPDATE analytics_events SET sent = 1 WHERE id <= ?",
                                 -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(stmt, 1, upTo);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // The message is read before sqlite3_finalize, since a later call on the connection may
    // replace it.
    std::string error = ok ? "" : sqlite3_errmsg(impl_->db);
    sqlite3_finalize(stmt);
    return ok ? Status::Ok() : Status::Fail("analytics store: " + error);
}

}  // namespace nebrix::platform
