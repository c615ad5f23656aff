#pragma once

// The store for many players: PostgreSQL through libpq, a pool of connections, each keeping its
// prepared statements. Several servers may share one database; they migrate it under a lock.

#include <string>

#include "backend/ConnectionPool.h"
#include "backend/Store.h"

namespace nebrix::backend {

class PostgresConnection;

class PostgresStore : public Store {
public:
    PostgresStore(std::string url, int poolSize);
    ~PostgresStore() override;

    void Transact(TxKind kind, const std::function<void(Tx&)>& fn) override;
    std::string Kind() const override { return "postgresql"; }
    void LockForMigration(Tx& tx) override;

private:
    static std::unique_ptr<PostgresConnection> Make(void* self);

    std::string url_;
    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace nebrix::backend
