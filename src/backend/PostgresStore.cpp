/*
 * Runs SQL on PostgreSQL through pooled libpq connections. Transact borrows a connection, hands it
 * to the callback as a Tx and, for writes, wraps the callback in BEGIN and COMMIT, or ROLLBACK
 * when it throws. Each connection prepares a statement on first use and finds it again by its SQL
 * text, so that cache belongs to one session and must go with it. libpq failures surface as
 * StoreError, and a connection that is broken or cannot be rolled back is discarded.
 */
#include "backend/PostgresStore.h"

#include <map>

#include <libpq-fe.h>

namespace nebrix::backend {
namespace {

// Built-in PostgreSQL type ids, passed to PQprepare so that the server need not infer the
// parameter types.
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

}  // namespace

// One session together with its prepared statements and the row count of its last Run. That state
// has no lock, so a connection serves one borrower at a time.
class PostgresConnection : public Tx {
public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message names host and user but never the password.
            std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // The destructor does not run when a constructor throws, so the handle is freed here,
            // after its message has been copied.
            PQfinish(conn_);
            conn_ = nullptr;
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
        Exec("SET client_min_messages = warning");
    }
    ~PostgresConnection() override { PQfinish(conn_); }

    bool Broken() const { return PQstatus(conn_) != CONNECTION_OK; }

    // For statements that return no rows: a SELECT would end with PGRES_TUPLES_OK and throw.
    void Exec(const char* sql) {
        PGresult* res = PQexec(conn_, sql);
        Check(res, sql, PGRES_COMMAND_OK);
        PQclear(res);
    }

    Rows Run(std::string_view sql, const std::vector<Value>& params) override {
        const std::string& name = Prepare(sql, params);
        // Sized up front and not resized, because values points into these strings until the query
        // has been sent.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            } else {
                // libpq sends a null pointer as SQL NULL.
                values[i] = nullptr;
            }
        }
        PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()),
                                       values.data(), nullptr, nullptr, 0);
        ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        // SELECT ends with one status and plain commands with the other. Here the status is
        // neither, so Check is certain to throw, and res is not null below.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            Check(res, sql, PGRES_TUPLES_OK);
        Rows rows;
        int n = PQntuples(res), cols = PQnfields(res);
        rows.reserve(n);
        for (int r = 0; r < n; ++r) {
            Row row;
            row.cells.reserve(cols);
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(res, r, c))
                    row.cells.emplace_back();
                else
                    row.cells.emplace_back(
                        std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
            }
            rows.push_back(std::move(row));
        }
        const char* tuples = PQcmdTuples(res);
        // PQcmdTuples gives an empty text for commands without a count, hence the 0. After a
        // SELECT it is the number of rows read.
        changes_ = tuples && *tuples ? std::stoll(tuples) : 0;
        PQclear(res);
        return rows;
    }

    std::int64_t Changes() override { return changes_; }

private:
    // The key is the SQL text alone, so the parameter types of the first call hold for later calls
    // on this connection; the same text should keep the same types. Prepared statements outlive a
    // ROLLBACK, which keeps the map true. The returned reference stays valid as std::map does not
    // move its entries.
    const std::string& Prepare(std::string_view sql, const std::vector<Value>& params) {
        auto it = prepared_.find(sql);
        if (it != prepared_.end()) return it->second;
        // Entries are added after a successful prepare and not removed, so the size gives an
        // unused name: s0, s1, s2.
        std::string name = "s" + std::to_string(prepared_.size());
        std::vector<Oid> types;
        for (const Value& v : params)
            types.push_back(std::holds_alternative<std::int64_t>(v)  ? kInt8
                            : std::holds_alternative<std::string>(v) ? kText
                                                                     : 0);
        std::string text(sql);
        PGresult* res = PQprepare(conn_, name.c_str(), text.c_str(), static_cast<int>(types.size()),
                                  types.data());
        Check(res, sql, PGRES_COMMAND_OK);
        PQclear(res);
        return prepared_.emplace(text, name).first->second;
    }

    // Owns res on failure and frees it before throwing; on success the caller still has to clear
    // it.
    void Check(PGresult* res, std::string_view sql, ExecStatusType want) {
        if (res && PQresultStatus(res) == want) return;
        std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
        PQclear(res);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw StoreError(std::string(sql) + ": " + message);
    }

    PGconn* conn_;
    std::map<std::string, std::string, std::less<>> prepared_;
    std::int64_t changes_ = 0;
};

// url_ is declared before pool_ and so is ready before the pool can call Make, which reads it
// through this.
PostgresStore::PostgresStore(std::string url, int poolSize)
    : url_(std::move(url)), pool_(poolSize < 1 ? 1 : poolSize, &PostgresStore::Make, this) {
    pool_.Take();
}

// Defined here because the header just declares PostgresConnection, and destroying the pool needs
// the full type.
PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresConnection> PostgresStore::Make(void* self) {
    return std::make_unique<PostgresConnection>(static_cast<PostgresStore*>(self)->url_);
}

// The lock lasts until the transaction ends, so tx must come from a Write. In autocommit it would
// be released as soon as this statement finished.
void PostgresStore::LockForMigration(Tx& tx) {
    tx.Run("SELECT pg_advisory_xact_lock(8650)");
}

// In a Read each statement is its own transaction, so two Runs may see different data. In a Write
// the callback must let a StoreError pass: after a failed statement PostgreSQL answers COMMIT by
// rolling back, without reporting an error.
void PostgresStore::Transact(TxKind kind, const std::function<void(Tx&)>& fn) {
    auto conn = pool_.Take();
    // Reads and single writes run in autocommit: it spares BEGIN and COMMIT round trips.
    bool explicitTx = kind == TxKind::Write;
    try {
        if (explicitTx) conn->Exec("BEGIN");
        fn(*conn);
        if (explicitTx) conn->Exec("COMMIT");
    } catch (...) {
        if (conn->Broken()) {
            conn.Discard();
        } else if (explicitTx) {
            try {
                conn->Exec("ROLLBACK");
            } catch (const StoreError&) {
                conn.Discard();
            }
        }
        throw;
    }
}

}  // namespace nebrix::backend
