#pragma once

// The one-file store: SQLite in WAL mode, readers beside one writer, a busy timeout for other
// processes on the same file. Commits survive the process being killed (synchronous=NORMAL keeps
// them in the WAL; only a power cut may drop the last ones, never corrupting the file).

#include <mutex>
#include <string>

#include "backend/ConnectionPool.h"
#include "backend/Store.h"

namespace nebrix::backend {

class SqliteConnection;

class SqliteStore : public Store {
public:
    SqliteStore(std::string path, int poolSize);
    ~SqliteStore() override;

    void Transact(TxKind kind, const std::function<void(Tx&)>& fn) override;
    std::string Kind() const override { return "sqlite"; }
    void LockForMigration(Tx&) override {}

private:
    static std::unique_ptr<SqliteConnection> Make(void* self);

    std::string path_;
    std::mutex writer_;
    ConnectionPool<SqliteConnection> pool_;
};

}  // namespace nebrix::backend
