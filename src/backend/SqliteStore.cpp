/*
 * Runs each transaction on a pooled SQLite connection. Transact takes a connection, begins, hands
 * it to the callback as a Tx, and then commits, or rolls back if anything threw. Run finds or
 * prepares the statement in that connection's cache, binds the values, steps to the end and copies
 * each cell out as text. Writers queue on one mutex before they take a connection, while readers
 * skip it.
 */
#include "backend/SqliteStore.h"

#include <map>

#include <sqlite3.h>

namespace nebrix::backend {

// One connection with its prepared statements, reused for as long as the connection lives.
class SqliteConnection : public Tx {
public:
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one at
    // the same time; the pool lends it to one call at a time.
    explicit SqliteConnection(const std::string& path) {
        int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still gives a handle. It holds the message, which is copied
            // before the handle is closed, and it has to be closed all the same.
            std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw StoreError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
    }
    ~SqliteConnection() override {
        // Statements go before their connection: sqlite3_close_v2 keeps a connection alive until
        // its last statement is finalized.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
    }

    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // SQLite allocates this text, so it is copied and then released with sqlite3_free.
            std::string message = err ? err : "unknown error";
            sqlite3_free(err);
            throw StoreError(std::string(sql) + ": " + message);
        }
    }

    Rows Run(std::string_view sql, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        // A cached statement still holds the state of its last use. Binding fails on one that is
        // not reset, and without the clear a parameter left out would keep its old value instead
        // of being NULL.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (size_t i = 0; i < params.size(); ++i) {
            int at = static_cast<int>(i + 1);
            int rc = SQLITE_OK;
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, at, *n);
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                // TRANSIENT makes SQLite copy the bytes, because the cached statement outlives
                // params.
                rc = sqlite3_bind_text(stmt, at, s->data(), static_cast<int>(s->size()),
                                       SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(stmt, at);
            }
            if (rc != SQLITE_OK) Fail(sql);
        }
        Rows rows;
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // Copied before the reset, since a later call on the connection may replace the
                // message.
                std::string message = sqlite3_errmsg(db_);
                sqlite3_reset(stmt);
                throw StoreError(std::string(sql) + ": " + message);
            }
            Row row;
            int n = sqlite3_column_count(stmt);
            row.cells.reserve(n);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.cells.emplace_back();
                } else {
                    // The text call converts numbers to text, so it must precede
                    // sqlite3_column_bytes, which then gives the length of that text.
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.cells.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(stmt);
        return rows;
    }

    std::int64_t Changes() override { return sqlite3_changes64(db_); }

private:
    // Our statements say $1, $2; SQLite reads ?1, ?2 as positions, whatever order they appear in.
    static std::string Positional(std::string_view sql) {
        // Only a $ right before a digit changes, so $12 becomes ?12 and the length stays the same.
        std::string out(sql);
        for (size_t i = 0; i + 1 < out.size(); ++i)
            if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
        return out;
    }

    // The cache is keyed by the statement as the caller wrote it, with $1. One that fails to
    // prepare throws before it is stored.
    sqlite3_stmt* Prepare(std::string_view sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) return it->second;
        std::string text = Positional(sql);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK)
            Fail(sql);
        cache_.emplace(std::string(sql), stmt);
        return stmt;
    }

    [[noreturn]] void Fail(std::string_view sql) {
        throw StoreError(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
};

// A size below 1 becomes 1. Make reads path_, so path_ must stay declared before pool_ in the
// class.
SqliteStore::SqliteStore(std::string path, int poolSize)
    : path_(std::move(path)), pool_(poolSize < 1 ? 1 : poolSize, &SqliteStore::Make, this) {
    // Fail here, not on the first request, when the file cannot be opened.
    pool_.Take();
}

// Defined here because the header only declares SqliteConnection, and destroying the pool needs
// the full type.
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteConnection> SqliteStore::Make(void* self) {
    return std::make_unique<SqliteConnection>(static_cast<SqliteStore*>(self)->path_);
}

void SqliteStore::Transact(TxKind kind, const std::function<void(Tx&)>& fn) {
    // One writer at a time in this process, so writers queue here instead of spinning on
    // SQLite's busy handler; IMMEDIATE takes the file's write lock before the first read.
    bool writes = kind != TxKind::Read;
    // Locked before a connection is taken, so waiting writers do not hold connections that readers
    // could use. Declared before conn, it is also released after it.
    std::unique_lock<std::mutex> writer;
    if (writes) writer = std::unique_lock(writer_);
    auto conn = pool_.Take();
    conn->Exec(writes ? "BEGIN IMMEDIATE" : "BEGIN");
    // BEGIN stays outside, since a transaction that did not start needs no rollback. A failing
    // COMMIT does land in the handler.
    try {
        fn(*conn);
        conn->Exec("COMMIT");
    } catch (...) {
        try {
            conn->Exec("ROLLBACK");
        } catch (const StoreError&) {
            // After a failed rollback the state of the connection is unknown, so it must not go
            // back to the pool.
            conn.Discard();
        }
        // Passes on the first error, not the one from the rollback.
        throw;
    }
}

}  // namespace nebrix::backend
