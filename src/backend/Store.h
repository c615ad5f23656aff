#pragma once

// The backend's storage seam. The rules in Api speak one SQL dialect (the common ground of SQLite
// and PostgreSQL, placeholders written $1, $2, ...); a store runs it on a connection of its own.
//
// Contract:
// - Transact() runs fn inside one transaction: it commits when fn returns and rolls back when fn
//   throws (the exception then leaves Transact). Every value reaches the database as a bound
//   parameter, never as text pasted into the statement.
// - Writing transactions of one process run one at a time; reads run beside them.
// - A store is thread-safe: each call checks out a connection of a small pool.
// - Failures throw StoreError.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nebrix::backend {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;

// One result row; every cell arrives as text (or none for NULL), as both databases can give it.
struct Row {
    std::vector<std::optional<std::string>> cells;

    bool IsNull(size_t i) const { return !cells.at(i).has_value(); }
    const std::string& Text(size_t i) const;
    std::int64_t Int(size_t i) const;
};
using Rows = std::vector<Row>;

class Tx {
public:
    virtual ~Tx() = default;
    // Runs one statement with its values bound in order to $1, $2, ...
    virtual Rows Run(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // The rows the last statement inserted, updated or deleted.
    virtual std::int64_t Changes() = 0;
};

// Read: reads only. Write: any statements, one atomic transaction. SingleWrite: reads, then at
// most one writing statement last; a store may run it without an explicit transaction, since one
// statement is atomic by itself (it saves two round trips on the busiest calls).
enum class TxKind { Read, Write, SingleWrite };

class Store {
public:
    virtual ~Store() = default;
    virtual void Transact(TxKind kind, const std::function<void(Tx&)>& fn) = 0;
    // "sqlite" or "postgresql", for logs and the health page.
    virtual std::string Kind() const = 0;
    // Taken inside the migration transaction so that servers started together migrate once.
    virtual void LockForMigration(Tx& tx) = 0;
};

// Opens "sqlite:FILE" or "postgresql://..." (also "postgres://..."), creates or migrates the
// schema, and returns the store; on failure returns null and sets error.
std::unique_ptr<Store> OpenStore(const std::string& url, std::string& error, int poolSize = 8);

}  // namespace nebrix::backend
