/*
 * Lends connections to concurrent callers, opening them on demand up to a fixed count. Take reuses
 * an idle connection or claims a slot and calls the maker; the Lease owns the result until its
 * destructor returns it or Discard gives up the slot. One mutex guards the idle list and the slot
 * count, and each change that frees something wakes one waiter. The pool must outlive its leases,
 * which refer back to it.
 */
#pragma once

// A fixed set of connections handed out one caller at a time.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace nebrix::backend {

template <typename Conn>
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Conn> conn)
            : pool_(pool), conn_(std::move(conn)) {}
        ~Lease() {
            if (conn_) pool_.Return(std::move(conn_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Conn& operator*() { return *conn_; }
        Conn* operator->() { return conn_.get(); }
        // A broken connection is dropped and replaced by the pool's maker on the next lease.
        void Discard() {
            // Leaves the lease empty: it must not be dereferenced again, and its destructor
            // returns nothing.
            conn_.reset();
            pool_.Forget();
        }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Conn> conn_;
    };

    using Maker = std::unique_ptr<Conn> (*)(void* context);

    ConnectionPool(size_t size, Maker maker, void* context)
        : size_(size), maker_(maker), context_(context) {}

    Lease Take() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return !idle_.empty() || made_ < size_; });
        if (!idle_.empty()) {
            auto conn = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(conn));
        }
        // The slot is claimed before unlocking, so other callers cannot exceed the size while the
        // maker runs. If it throws, the slot is given back.
        ++made_;
        lock.unlock();
        try {
            return Lease(*this, maker_(context_));
        } catch (...) {
            Forget();
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Conn> conn) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(conn));
        }
        cv_.notify_one();
    }
    void Forget() {
        {
            std::lock_guard lock(mutex_);
            --made_;
        }
        cv_.notify_one();
    }

    size_t size_;
    Maker maker_;
    void* context_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<Conn>> idle_;
    // Counts idle, leased and still opening connections together.
    size_t made_ = 0;
};

}  // namespace nebrix::backend
